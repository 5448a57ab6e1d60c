// The output pane under a real display: a frame whose pane manager docks it.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>

#include "Screenshot.h"
#include "app/text/Format.h"
#include "tests/core/FakeClipboard.h"
#include "tests/core/RecordingUser.h"
#include "ui/OutputWnd.h"

namespace {

// Each test gets a 600 by 400 frame whose wxAuiManager docks one output pane at the bottom, so the
// hide command has a real manager to act through. The host fixture collects the messages the pane
// shows the user.
class OutputWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "output", wxDefaultPosition, wxSize(600, 400));
    panes.SetManagedWindow(frame);
    pane = new COutputWnd(frame);
    panes.AddPane(pane, wxAuiPaneInfo().Name("Output").Caption(COutputWnd::kCaption).Bottom().BestSize(600, 150));
    panes.Update();
    frame->Show();
    // The window manager maps and sizes the frame a little later, and the
    // panes follow it: let that happen before a test sizes the pane.
    Pump(300);
  }
  // The manager is uninitialised while the frame it is attached to still exists. The frame is then
  // destroyed, and queued events are run before the next test builds its own frame.
  void TearDown() override {
    panes.UnInit();
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
  }

  COutputList& List() { return *pane->List(); }
  // A command of the pane's context menu, as the popup sends it to the list.
  void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&List());
    List().GetEventHandler()->ProcessEvent(event);
  }
  void Append(std::initializer_list<const char*> lines) {
    for (const char* line : lines) pane->AppendLine(wxString::FromUTF8(line));
  }
  // Settle lets the new size reach the list and its size handler before the caller measures
  // anything.
  void ResizePane(int width, int height) {
    pane->SetSize(width, height);
    Settle();
  }

  HostFixture host;
  wxFrame* frame = nullptr;
  wxAuiManager panes;
  COutputWnd* pane = nullptr;
};

TEST_F(OutputWndTest, ListIsControlOneInsideThePaneInsetByOnePixel) {
  EXPECT_EQ(pane->GetId(), COutputWnd::kPaneId);
  EXPECT_EQ(List().GetId(), COutputWnd::kListId);
  // The list is inset by one pixel on every side, so a client area 300 wide gives a list at x 1
  // that is 298 wide, and likewise for the height.
  ResizePane(300, 120);
  const wxSize client = pane->GetClientSize();
  EXPECT_EQ(List().GetRect(), wxRect(1, 1, client.x - 2, client.y - 2));
}

TEST_F(OutputWndTest, AppendedLinesStayInOrderAndTheNewestIsSelected) {
  Append({"b first", "a second"});
  ASSERT_EQ(List().GetCount(), 2u);
  EXPECT_EQ(List().GetString(0), "b first");
  EXPECT_EQ(List().GetString(1), "a second");
  // The newest line is selected after each append. Two lines leave index 1 selected, and after a
  // clear the single new line is index 0.
  EXPECT_EQ(List().GetSelection(), 1);

  Command(COutputList::kClearId);
  EXPECT_EQ(List().GetCount(), 0u);
  Append({"after clear"});
  EXPECT_EQ(List().GetCount(), 1u);
  EXPECT_EQ(List().GetSelection(), 0);
}

TEST_F(OutputWndTest, ContextMenuHoldsCopyClearSeparatorHide) {
  const auto menu = COutputList::CreateMenu();
  struct Case {
    int id;
    const char* text;  // null: separator
  };
  // Items are checked by position: copy, clear, a separator, then hide. The separator case has no
  // text, and its id is not compared.
  const Case cases[] = {{wxID_COPY, "&Copy"}, {wxID_CLEAR, "&Clear"}, {wxID_SEPARATOR, nullptr}, {149, "&Hide"}};
  ASSERT_EQ(menu->GetMenuItemCount(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const wxMenuItem* item = menu->FindItemByPosition(i);
    if (!cases[i].text) {
      EXPECT_TRUE(item->IsSeparator());
      continue;
    }
    EXPECT_EQ(item->GetId(), cases[i].id);
    EXPECT_EQ(item->GetItemLabel(), cases[i].text);
  }
}

TEST_F(OutputWndTest, CopyPutsEveryLineWithCarriageReturnLineFeedOnTheClipboard) {
  struct Case {
    const char* name;
    std::initializer_list<const char*> lines;
    const char* text;
  };
  // Every line ends in carriage return and line feed, the last one too, so an empty list copies an
  // empty string. The third case is converted from UTF-8 going in and compared the same way coming
  // out.
  const Case cases[] = {
      {"two lines", {"a", "b"}, "a\r\nb\r\n"},
      {"empty list", {}, ""},
      {"text outside ASCII", {"Opening \xC3\xA9.dev"}, "Opening \xC3\xA9.dev\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is cleared before each case so lines from the previous case do not reach the
    // clipboard.
    Command(COutputList::kClearId);
    Append(c.lines);
    Command(COutputList::kCopyId);
    // A successful copy shows the user nothing.
    EXPECT_TRUE(host.user.messages.empty());

    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject data;
    EXPECT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    EXPECT_EQ(data.GetText(), wxString::FromUTF8(c.text));
    EXPECT_EQ(List().GetCount(), c.lines.size()) << "copy leaves the list alone";
  }
}

TEST_F(OutputWndTest, ClipboardFailuresAreShownAndTheListIsUnchanged) {
  using Step = FakeClipboard::Step;
  struct Case {
    Step failing;
    const char16_t* message;
  };
  const Case cases[] = {
      {Step::Open, u"Failed to open clipboard"},
      {Step::Empty, u"Failed to empty clipboard"},
      {Step::Set, u"Failed to set clipboard data"},
      {Step::Close, u"Failed to close clipboard"},
  };
  Append({"kept"});
  // Each pass hands the list a fresh fake clipboard in which only the named step fails, and the
  // fake lives only for that pass. Whichever step fails, the user sees exactly one message with
  // that step's text and an Ok button, while the one line and its selection stay.
  for (const Case& c : cases) {
    SCOPED_TRACE(calvex::ToUtf8(c.message));
    FakeClipboard clipboard(c.failing);
    List().SetClipboard(&clipboard);
    host.user.messages.clear();
    Command(COutputList::kCopyId);
    ASSERT_EQ(host.user.messages.size(), 1u);
    EXPECT_EQ(host.user.messages[0].text, c.message);
    EXPECT_EQ(host.user.messages[0].title, u"Calvex 3.2");
    EXPECT_EQ(host.user.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(List().GetCount(), 1u);
    EXPECT_EQ(List().GetSelection(), 0);
  }
  // Detaches the last fake, whose pass has ended, so the list no longer refers to it.
  List().SetClipboard(nullptr);
}

TEST_F(OutputWndTest, HideFromThePaneMenuHidesTheDockedPane) {
  ASSERT_TRUE(panes.GetPane(pane).IsShown());
  Append({"still logged"});
  // The hide command goes through the pane manager, so both the manager's entry for the pane and
  // the window itself report hidden.
  Command(COutputList::kHideId);
  EXPECT_FALSE(panes.GetPane(pane).IsShown());
  EXPECT_FALSE(pane->IsShown());
  // Lines keep coming while the pane is hidden.
  Append({"while hidden"});
  EXPECT_EQ(List().GetCount(), 2u);
}

TEST_F(OutputWndTest, HideWithoutAPaneManagerDoesNothing) {
  // A pane that nobody docks: the list finds no manager and stays shown.
  auto* loose = new wxFrame(nullptr, wxID_ANY, "loose");
  auto* alone = new COutputWnd(loose);
  // Unlike Command, this sets no event object. The loose frame is never shown, yet the undocked
  // pane still reports itself shown.
  wxCommandEvent event(wxEVT_MENU, COutputList::kHideId);
  alone->List()->GetEventHandler()->ProcessEvent(event);
  EXPECT_TRUE(alone->IsShown());
  loose->Destroy();
}

// The extent is measured only in the size handler. Appending a line wider than the list leaves it
// at 0. A resize sets it to the widest line's text width, and clearing keeps that width until the
// next resize finds no lines and sets 0. Each resize uses a width different from the previous one.
TEST_F(OutputWndTest, HorizontalExtentFollowsTheWidestLineOnlyOnResize) {
  ResizePane(200, 100);
  EXPECT_EQ(List().HorizontalExtent(), 0) << "empty list";

  const wxString wide(wxString('W', 120));
  Append({"short"});
  pane->AppendLine(wide);
  EXPECT_EQ(List().HorizontalExtent(), 0) << "appending does not measure";

  ResizePane(220, 100);
  const int widest = List().GetTextExtent(wide).x;
  EXPECT_EQ(List().HorizontalExtent(), widest);
  EXPECT_GT(widest, List().GetClientSize().x);

  Command(COutputList::kClearId);
  EXPECT_EQ(List().HorizontalExtent(), widest) << "clear keeps the extent until the next resize";
  ResizePane(200, 100);
  EXPECT_EQ(List().HorizontalExtent(), 0);
}

}  // namespace
