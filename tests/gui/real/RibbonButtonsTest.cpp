// Ribbon buttons under a person's mouse: buttons that share a command, the
// help button on the tab row, and categories too wide for the window.
#include <wx/ribbon/bar.h>

#include <optional>

#include "RealProgram.h"
#include "ui/MainFrame.h"
#include "ui/RibbonBuilder.h"

namespace {

class RibbonButtons : public RealProgram {
 protected:
  // The middle of the nth button of that label on the active category, on
  // screen. Found by where the bar sees the pointer over it, not by its id:
  // buttons may share one.
  static std::optional<wxPoint> ButtonCentre(const wxString& label, std::size_t nth = 0) {
    wxRibbonBar* ribbon = Frame()->Ribbon();
    for (wxRibbonPanel* panel : CRibbonBuilder::Panels(ribbon->GetPage(ribbon->GetActivePage()))) {
      for (CRibbonButtonBar* bar : CRibbonBuilder::ButtonBars(panel)) {
        const auto& buttons = bar->Buttons();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
          if (buttons[i].item.label != label || nth-- > 0) continue;
          return Hovering(bar, bar->GetItem(i));
        }
      }
    }
    return std::nullopt;
  }

  static std::optional<wxPoint> Hovering(wxRibbonButtonBar* bar, wxRibbonButtonBarButtonBase* button) {
    const wxSize size = bar->GetClientSize();
    std::optional<wxRect> found;
    for (int y = 2; y < size.y; y += 4) {
      for (int x = 2; x < size.x; x += 4) {
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(wxPoint(x, y));
        motion.SetEventObject(bar);
        bar->ProcessWindowEvent(motion);
        if (bar->GetHoveredItem() != button) continue;
        found = found ? found->Union(wxRect(x, y, 1, 1)) : wxRect(x, y, 1, 1);
      }
    }
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    bar->ProcessWindowEvent(leave);
    if (!found) return std::nullopt;
    return bar->ClientToScreen(wxPoint(found->x + found->width / 2, found->y + found->height / 2));
  }

  static void ShowCategory(std::size_t page) {
    Frame()->Ribbon()->SetActivePage(page);
    Frame()->Ribbon()->Update();
  }
};

TEST_F(RibbonButtons, EveryButtonOfASharedCommandFollowsItsEnableRule) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    auto sent = std::make_shared<int>(0);
    OnMain([sent] {
      ShowCategory(0);
      // Home's "Save bin.." and "Save bin as.." both send the bin save-as.
      Frame()->Bind(
          wxEVT_MENU, [sent](wxCommandEvent&) { ++*sent; }, 61307);
      Frame()->SetPatternOpen(true);
      return true;
    });
    Settle();
    // A button is found while it is enabled: a disabled one is never hovered.
    const auto first = OnMain([] { return ButtonCentre("Save bin.."); });
    const auto second = OnMain([] { return ButtonCentre("Save bin as.."); });
    ASSERT_TRUE(first && second);
    ClickAt(*first);
    ClickAt(*second);
    EXPECT_TRUE(WaitFor("both buttons sent the command", [sent] { return *sent == 2; })) << *sent;

    // With no pattern open both are disabled and a click sends nothing.
    OnMain([] { return Frame()->SetPatternOpen(false), true; });
    Settle();
    ClickAt(*first);
    ClickAt(*second);
    Settle();
    EXPECT_EQ(OnMain([sent] { return *sent; }), 2);
  });
}

}  // namespace
