// The main window under a real display (Xvfb in the test run).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/listbox.h>

#include "app/Host.h"
#include "ui/MainFrame.h"
#include "ui/OutputWnd.h"

namespace {

class MainFrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    frame = new CMainFrame();
    frame->Show();
    Host().AttachUi(frame);
  }
  void TearDown() override {
    Host().AttachUi(nullptr);
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
  }
  CMainFrame* frame = nullptr;
};

TEST_F(MainFrameTest, TitledCalvexWithOutputPaneDockedAtTheBottom) {
  EXPECT_EQ(frame->GetTitle(), "Calvex");
  wxAuiPaneInfo& pane = frame->Panes().GetPane(frame->OutputPane());
  ASSERT_TRUE(pane.IsOk());
  EXPECT_EQ(pane.caption, "Output");
  EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_BOTTOM);
  EXPECT_TRUE(pane.IsShown());
  EXPECT_EQ(frame->OutputPane()->List()->GetCount(), 0u);
}

TEST_F(MainFrameTest, LogLinesAppendAndSelectTheNewest) {
  Host().Log(u"first");
  Host().Log(u"Opening the device: \u00E9.dev");
  wxListBox* list = frame->OutputPane()->List();
  ASSERT_EQ(list->GetCount(), 2u);
  EXPECT_EQ(list->GetString(1), wxString::FromUTF8("Opening the device: \xC3\xA9.dev"));
  EXPECT_EQ(list->GetSelection(), 1);
}

}  // namespace
