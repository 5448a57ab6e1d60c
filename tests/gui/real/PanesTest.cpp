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
    ASSERT_TRUE(WaitFor("the device's items in the properties pane", [] { return PaneRows() > 0; }));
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

/// Where a window of the properties pane lies outside the pane or over the
/// status bar; empty when none does. The grid's own editors are the grid's:
/// it shows only what of them lies inside it.
std::string Trespassers(CMainFrame* frame) {
  std::string found;
  CPropertiesWnd* pane = frame->PropertiesPane();
  const wxRect paneRect = pane->GetScreenRect();
  const wxRect status = frame->Status()->GetScreenRect();
  std::vector<wxWindow*> windows{pane};
  while (!windows.empty()) {
    wxWindow* window = windows.back();
    windows.pop_back();
    if (!window->IsShown()) continue;
    const wxRect rect = window->GetScreenRect();
    if (!paneRect.Contains(rect) || rect.Intersects(status)) {
      found += wxString::Format("%s at %d,%d %dx%d; ", window->GetClassInfo()->GetClassName(), rect.x, rect.y,
                                rect.width, rect.height)
                   .ToStdString();
    }
    if (window == pane->Grid()) continue;
    for (wxWindow* child : window->GetChildren()) windows.push_back(child);
  }
  return found;
}

TEST_F(Panes, PropertiesPaneKeepsOffTheStatusBar) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    // A row chosen with the mouse fills the description box.
    const wxPoint row = OnMain([] {
      wxPropertyGrid* grid = Frame()->PropertiesPane()->Grid();
      const wxRect rect = grid->GetPropertyRect(Frame()->PropertiesPane()->ItemRow(0, 0), nullptr);
      return grid->ClientToScreen(grid->CalcScrolledPosition(wxPoint(rect.x + 40, rect.y + rect.height / 2)));
    });
    ClickAt(row);
    ASSERT_TRUE(WaitFor("a row chosen, its description shown",
                        [] { return Frame()->PropertiesPane()->Grid()->GetSelection(); }));
    EXPECT_EQ(OnMain([] { return Trespassers(Frame()); }), "");
    // Without the output pane the properties pane reaches down to the status bar.
    OnMain([] {
      Frame()->TogglePane(COutputWnd::kPaneId);
      return true;
    });
    ASSERT_TRUE(WaitFor("the output pane hidden", [] { return !Frame()->OutputPane()->IsShownOnScreen(); }));
    Settle();
    EXPECT_EQ(OnMain([] { return Trespassers(Frame()); }), "");
    const int gap = OnMain(
        [] { return Frame()->Status()->GetScreenRect().y - Frame()->PropertiesPane()->GetScreenRect().GetBottom(); });
    EXPECT_LT(gap, 40) << "the pane grew down to the status bar";
    // A short main window leaves the pane little room.
    for (const int height : {420, 360, 330}) {
      SCOPED_TRACE(height);
      OnMain([height] {
        Frame()->SetSize(wxSize(Frame()->GetSize().x, height));
        return true;
      });
      ASSERT_TRUE(WaitFor("the main window's new height", [height] { return Frame()->GetSize().y == height; }));
      Settle();
      EXPECT_EQ(OnMain([] { return Trespassers(Frame()); }), "");
    }
  });
}

}  // namespace
