// The output and properties panes of the running program.
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/propgrid/manager.h>

#include "RealProgram.h"
#include "ui/MainFrame.h"
#include "ui/OutputList.h"
#include "ui/OutputWnd.h"
#include "ui/PropertiesWnd.h"
#include "ui/StatusBar.h"

namespace {

using Panes = RealProgram;

/// The clipboard's text as the program reads it; "(none)" without text.
std::string ClipboardText() {
  wxTextDataObject data;
  if (!wxTheClipboard->Open()) return "(closed)";
  const bool got = wxTheClipboard->GetData(data);
  wxTheClipboard->Close();
  return got ? data.GetText().ToStdString() : "(none)";
}

TEST_F(Panes, StartWithADeviceWritesNoToolkitWarnings) {
  captureStderr_ = true;
  RunWithGrid("24C02", "24C02.dev", [&] {
    // The panes have been laid out, filled and painted.
    ASSERT_TRUE(WaitFor("the device's items in the properties pane",
                        [] { return Frame()->PropertiesPane()->Grid()->GetRoot()->GetChildCount() > 0; }));
    Settle();
    const std::string written = CapturedStderr();
    for (const char* mark : {"CRITICAL **", "WARNING **", "*** BUG ***"}) {
      EXPECT_EQ(written.find(mark), std::string::npos) << mark;
    }
  });
}

TEST_F(Panes, CtrlCInTheOutputPaneCopiesItsLines) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    OnMain([] {
      if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject("before"));
        wxTheClipboard->Close();
      }
      return true;
    });
    const wxPoint line = OnMain([] {
      COutputList* list = Frame()->OutputPane()->List();
      return list->ClientToScreen(wxPoint(20, list->GetCharHeight()));
    });
    ClickAt(line);
    ASSERT_TRUE(WaitFor("the keyboard on the output list",
                        [] { return wxWindow::FindFocus() == Frame()->OutputPane()->List(); }));
    std::string expected;
    for (const std::string& text : OnMain([] { return OutputLines(); })) expected += text + "\r\n";
    ASSERT_GT(expected.size(), 2u) << "the opening is logged";
    Press('c', wxMOD_CONTROL);
    EXPECT_TRUE(WaitFor("the output lines on the clipboard", [&expected] { return ClipboardText() == expected; }))
        << OnMain(ClipboardText);
  });
}

}  // namespace
