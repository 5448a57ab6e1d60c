// Where the keyboard goes when the person turns back to the device's grid:
// after another window had the activation, after a click on a document tab
// and after the main window changed its size, typing edits the buffer.
#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <memory>

#include "RealProgram.h"
#include "app/commands/CommandIds.h"
#include "app/host/Host.h"
#include "app/wx/AppSession.h"
#include "device/Buffer.h"
#include "ui/MainFrame.h"
#include "ui/OutputList.h"
#include "ui/OutputWnd.h"
#include "ui/grid/MyGridCtrl.h"

namespace {

class Focus : public RealProgram {
 protected:
  /// Types two hex digits and checks that the grid took them as the word
  /// under its cursor.
  void TypeIntoGrid(const char* digits, std::uint32_t value) {
    ASSERT_TRUE(WaitFor("the keyboard on the grid", [] { return wxWindow::FindFocus() == ActiveGrid(); }))
        << OnMain([] { return "focus on " + FocusName(); });
    const std::uint64_t word =
        OnMain([] { return CHexGridModel::WordIndex(ActiveGrid()->CursorRow(), ActiveGrid()->CursorColumn()); });
    Type(digits);
    EXPECT_TRUE(WaitFor("the typed value in the word under the cursor",
                        [word, value] { return Host().DutBuffer().Read(static_cast<std::uint32_t>(word)) == value; }));
  }

  /// Gives the keyboard to the output pane's list with a click on it.
  void ClickOutputList() {
    ClickAt(OnMain([] { return Frame()->OutputPane()->List()->GetScreenRect().GetBottomRight() - wxSize(30, 10); }));
    ASSERT_TRUE(WaitFor("the keyboard on the output list",
                        [] { return wxWindow::FindFocus() == Frame()->OutputPane()->List(); }));
  }

  /// A point on the main window's title bar, which the window manager draws
  /// above the client area.
  wxPoint TitleBar() {
    return OnMain([] {
      const wxRect outer = Frame()->GetScreenRect();
      const wxPoint client = Frame()->ClientToScreen(wxPoint(0, 0));
      return wxPoint(outer.x + outer.width / 3, (outer.y + client.y) / 2);
    });
  }

  /// The title bar is there only when the window manager keeps a frame
  /// around the window.
  bool HasTitleBar() {
    return OnMain([] { return Frame()->ClientToScreen(wxPoint(0, 0)).y - Frame()->GetScreenRect().y > 4; });
  }

  /// The screen point in the middle of the tab of a document window.
  wxPoint TabOf(int page) {
    return OnMain([page] {
      wxAuiNotebook* notebook = Frame()->GetNotebook();
      wxAuiTabCtrl* tabs = nullptr;
      int index = -1;
      notebook->FindTab(notebook->GetPage(page), &tabs, &index);
      const wxRect rect = tabs->GetPage(index).rect;
      return tabs->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    });
  }
};

TEST_F(Focus, GridHasTheKeyboardWhenTheMainWindowIsActivatedAgain) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    // The keyboard is elsewhere in the main window when a second window of
    // the desktop takes the activation; a click on the main window's title
    // bar brings it back.
    ASSERT_TRUE(HasTitleBar());
    ClickOutputList();
    {
      // The other window goes however this part ends: left on the screen, it
      // would keep the program running after the main window closed.
      const auto destroy = [this](wxFrame* frame) {
        try {
          OnMain([frame] { return frame->Destroy(); });
        } catch (...) {
          // The program has ended and took the window with it.
        }
      };
      const std::unique_ptr<wxFrame, decltype(destroy)> other(
          OnMain([] {
            auto* frame = new wxFrame(nullptr, wxID_ANY, "Another window", wxPoint(200, 200), wxSize(300, 200));
            frame->Show();
            return frame;
          }),
          destroy);
      // The window manager may keep a new window from taking the
      // activation; a person clicks into it.
      ASSERT_TRUE(WaitFor("the other window on the screen", [&other] { return other->IsShownOnScreen(); }));
      ClickAt(OnMain([&other] { return Middle(other->GetScreenRect()); }));
      ASSERT_TRUE(WaitFor("the other window active", [&other] { return other->IsActive(); }));
      ClickAt(TitleBar());
      ASSERT_TRUE(WaitFor("the main window active again", [] { return Frame()->IsActive(); }));
      TypeIntoGrid("3A", 0x3A);
    }

    // The about box over the main window takes the activation and gives it
    // back when it closes.
    ClickOutputList();
    OnMain([] {
      wxTheApp->CallAfter([] { Session().RunCommand(cmd::kAbout); });
      return true;
    });
    ASSERT_TRUE(WaitFor("the about box up", [] { return InModalLoop() && !Frame()->IsActive(); }));
    Settle();
    Press(WXK_ESCAPE);
    ASSERT_TRUE(WaitFor("the main window active again", [] { return !InModalLoop() && Frame()->IsActive(); }));
    TypeIntoGrid("3B", 0x3B);
  });
}

TEST_F(Focus, GridHasTheKeyboardAfterAClickOnADocumentTab) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    // A second window on the device: two tabs, the new one active.
    OnMain([] {
      Session().RunCommand(cmd::kNewWindow);
      return true;
    });
    ASSERT_TRUE(WaitFor("two document tabs", [] { return Frame()->GetNotebook()->GetPageCount() == 2; }));
    ClickOutputList();
    ClickAt(TabOf(0));
    ASSERT_TRUE(WaitFor("the first tab active", [] { return Frame()->GetNotebook()->GetSelection() == 0; }));
    TypeIntoGrid("4B", 0x4B);

    // The tab of the window that is already active.
    ClickOutputList();
    ClickAt(TabOf(0));
    TypeIntoGrid("5C", 0x5C);
  });
}

TEST_F(Focus, GridHasTheKeyboardAfterTheMainWindowChangedItsSize) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    ClickOutputList();
    const wxSize before = OnMain([] { return Frame()->GetSize(); });
    ASSERT_TRUE(HasTitleBar());
    // A double click on the title bar maximises the window.
    DoubleClickAt(TitleBar());
    ASSERT_TRUE(WaitFor("the main window in a new size", [before] { return Frame()->GetSize() != before; }));
    TypeIntoGrid("6D", 0x6D);
  });
}

}  // namespace
