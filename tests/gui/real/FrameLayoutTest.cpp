// The main window's place and its panes' layout as a person leaves them,
// found again at the next start.
#include <wx/aui/aui.h>
#include <wx/uiaction.h>

#include <fstream>
#include <optional>
#include <thread>

#include "RealProgram.h"
#include "app/commands/RibbonLayout.h"
#include "ui/MainFrame.h"
#include "ui/OutputWnd.h"
#include "ui/PropertiesWnd.h"

namespace {

class FrameLayout : public RealProgram {
 protected:
  /// Presses a mouse button at `from`, moves to `to` in small steps and
  /// lets go, holding Alt when asked (the window manager then moves or
  /// resizes the window under the pointer).
  void Drag(wxPoint from, wxPoint to, int button, bool withAlt = false) {
    OnMain([from] { return wxUIActionSimulator().MouseMove(from); });
    if (withAlt) OnMain([] { return wxUIActionSimulator().KeyDown(WXK_ALT); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    OnMain([button] { return wxUIActionSimulator().MouseDown(button); });
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
      const wxPoint at(from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps);
      OnMain([at] { return wxUIActionSimulator().MouseMove(at); });
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    OnMain([button] { return wxUIActionSimulator().MouseUp(button); });
    if (withAlt) OnMain([] { return wxUIActionSimulator().KeyUp(WXK_ALT); });
    Settle();
  }

  /// A button of a docked pane's caption, counted from its right end (the
  /// close button is the first).
  static wxPoint CaptionButtonOf(wxWindow* pane, int fromRight) {
    const wxRect rect = pane->GetScreenRect();
    const int caption = Frame()->Panes().GetArtProvider()->GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
    const int button = Frame()->Panes().GetArtProvider()->GetMetric(wxAUI_DOCKART_PANE_BUTTON_SIZE);
    return {rect.GetRight() - button * fromRight - button / 2 - 2, rect.y - caption / 2 - 1};
  }

  /// The middle of the button a minimised pane left on its edge.
  static std::optional<wxPoint> EdgeButtonOf(int command) {
    for (const int edge : {wxAUI_DOCK_TOP, wxAUI_DOCK_RIGHT, wxAUI_DOCK_BOTTOM, wxAUI_DOCK_LEFT}) {
      wxAuiToolBar* bar = Frame()->Edges().Bar(edge);
      if (!bar || !bar->IsShownOnScreen() || !bar->FindTool(command)) continue;
      const wxRect rect = bar->GetToolRect(command);
      if (rect.IsEmpty()) continue;
      return bar->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    }
    return std::nullopt;
  }
};

TEST_F(FrameLayout, WindowAndPanesComeBackAsTheyWereLeft) {
  // What the person saw at the end of the first run, for the second.
  const std::string seen = TempPath("seen");
  RunWithGrid("24C02", "24C02.dev", [&] {
    const wxRect before = OnMain([] { return Frame()->GetScreenRect(); });
    // Moved by its middle, then made smaller from its lower right corner.
    const wxPoint middle(before.x + before.width / 2, before.y + before.height / 2);
    Drag(middle, middle + wxPoint(80, 50), wxMOUSE_BTN_LEFT, true);
    ASSERT_TRUE(WaitFor("the window moved",
                        [before] { return Frame()->GetScreenRect().GetPosition() != before.GetPosition(); }));
    const wxRect moved = OnMain([] { return Frame()->GetScreenRect(); });
    const wxPoint corner(moved.GetRight() - 20, moved.GetBottom() - 20);
    Drag(corner, corner + wxPoint(-150, -90), wxMOUSE_BTN_RIGHT, true);
    ASSERT_TRUE(WaitFor("the window smaller", [moved] { return Frame()->GetSize().x < moved.width; }));

    // The properties pane closed by its button, the output pane made taller
    // by its sash.
    ClickAt(OnMain([] { return CaptionButtonOf(Frame()->PropertiesPane(), 0); }));
    ASSERT_TRUE(
        WaitFor("the properties pane closed", [] { return !Frame()->IsPaneShown(CRibbonLayout::kPropertiesCommand); }));
    const wxRect output = OnMain([] { return Frame()->OutputPane()->GetScreenRect(); });
    const int caption = OnMain([] { return Frame()->Panes().GetArtProvider()->GetMetric(wxAUI_DOCKART_CAPTION_SIZE); });
    const int sash = OnMain([] { return Frame()->Panes().GetArtProvider()->GetMetric(wxAUI_DOCKART_SASH_SIZE); });
    const wxPoint onSash(output.x + output.width / 2, output.y - caption - 1 - sash / 2);
    Drag(onSash, onSash + wxPoint(0, -60), wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(WaitFor("the output pane taller",
                        [output] { return Frame()->OutputPane()->GetSize().y > output.height + 30; }));
    const wxRect window = OnMain([] { return Frame()->GetRect(); });
    std::ofstream(seen) << window.x << ' ' << window.y << ' ' << window.width << ' ' << window.height << ' '
                        << OnMain([] { return Frame()->OutputPane()->GetSize().y; });
  });
  wxRect window;
  int outputHeight = 0;
  ASSERT_TRUE(std::ifstream(seen) >> window.x >> window.y >> window.width >> window.height >> outputHeight);

  RunWithGrid("24C02", "24C02.dev", [&] {
    EXPECT_TRUE(WaitFor("the window where it was left", [window] { return Frame()->GetRect() == window; }))
        << "now at " << OnMain([] { return Frame()->GetRect(); }).x;
    EXPECT_FALSE(OnMain([] { return Frame()->IsPaneShown(CRibbonLayout::kPropertiesCommand); }));
    EXPECT_TRUE(OnMain([] { return Frame()->IsPaneShown(CRibbonLayout::kOutputCommand); }));
    EXPECT_EQ(OnMain([] { return Frame()->OutputPane()->GetSize().y; }), outputHeight);
  });
}

}  // namespace

namespace {

TEST_F(FrameLayout, PaneMinimisedToItsEdgeComesBackFromThere) {
  constexpr int kOutput = CRibbonLayout::kOutputCommand;
  RunWithGrid("24C02", "24C02.dev", [&] {
    ClickAt(OnMain([] { return CaptionButtonOf(Frame()->OutputPane(), 1); }));
    ASSERT_TRUE(WaitFor("the output pane minimised", [] { return Frame()->IsPaneMinimized(kOutput); }));
    EXPECT_FALSE(OnMain([] { return Frame()->OutputPane()->IsShownOnScreen(); }));
    const std::optional<wxPoint> button = OnMain([] { return EdgeButtonOf(kOutput); });
    ASSERT_TRUE(button) << "no button on an edge";
    // The button lies along the bottom, where the pane was docked.
    const wxRect frame = OnMain([] { return Frame()->GetScreenRect(); });
    EXPECT_GT(button->y, frame.y + frame.height * 3 / 4);
    ClickAt(*button);
    ASSERT_TRUE(WaitFor("the output pane back", [] { return Frame()->OutputPane()->IsShownOnScreen(); }));
    EXPECT_FALSE(OnMain([] { return Frame()->IsPaneMinimized(kOutput) || EdgeButtonOf(kOutput).has_value(); }));

    // Minimised again, it stays so at the end.
    ClickAt(OnMain([] { return CaptionButtonOf(Frame()->OutputPane(), 1); }));
    ASSERT_TRUE(WaitFor("the output pane minimised again", [] { return Frame()->IsPaneMinimized(kOutput); }));
  });

  RunWithGrid("24C02", "24C02.dev", [&] {
    EXPECT_FALSE(OnMain([] { return Frame()->OutputPane()->IsShownOnScreen(); }));
    const std::optional<wxPoint> button = OnMain([] { return EdgeButtonOf(kOutput); });
    ASSERT_TRUE(button) << "the pane's button is not on its edge after a new start";
    ClickAt(*button);
    EXPECT_TRUE(WaitFor("the output pane back", [] { return Frame()->OutputPane()->IsShownOnScreen(); }));
  });
}

}  // namespace
