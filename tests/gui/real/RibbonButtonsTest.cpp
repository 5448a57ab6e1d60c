// Ribbon buttons under a person's mouse: buttons that share a command, the
// help button on the tab row, and categories too wide for the window.
#include <wx/ribbon/bar.h>

#include <optional>

#include "RealProgram.h"
#include "ui/AboutDlg.h"
#include "ui/DropDownMenu.h"
#include "ui/MainFrame.h"
#include "ui/RibbonBar.h"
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

  static CRibbonBar* Ribbon() { return static_cast<CRibbonBar*>(Frame()->Ribbon()); }

  template <class Window>
  static Window* ShownWindow() {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* found = dynamic_cast<Window*>(window);
      if (found && found->IsShownOnScreen()) return found;
    }
    return nullptr;
  }

  static wxPoint Centre(const wxRect& screen) { return {screen.x + screen.width / 2, screen.y + screen.height / 2}; }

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

TEST_F(RibbonButtons, HelpButtonRunsHelpAndItsArrowDropsItsMenuInsideTheWindow) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    auto opened = std::make_shared<std::vector<std::string>>();
    OnMain([opened] {
      Frame()->SetLinkOpener([opened](const wxString& address) { opened->push_back(address.ToStdString()); });
      return true;
    });
    ClickAt(OnMain([] {
      const wxRect help = Ribbon()->HelpButtonRect();
      return Centre(wxRect(Ribbon()->ClientToScreen(help.GetPosition()), help.GetSize()));
    }));
    EXPECT_TRUE(WaitFor("the help opened", [opened] { return opened->size() == 1; }));
    EXPECT_EQ(*opened, std::vector<std::string>{CMainFrame::HelpAddress().ToStdString()});
    EXPECT_FALSE(OnMain([] { return InModalLoop(); })) << "a click on the button opens no menu";

    ClickAt(OnMain([] { return Centre(Ribbon()->HelpDropDown()->GetScreenRect()); }));
    ASSERT_TRUE(WaitFor("the help menu", [] { return ShownWindow<CDropDownMenu>() != nullptr; }));
    // Right-aligned under the arrow, inside the main window.
    EXPECT_TRUE(WaitFor("the menu inside the window", [] {
      const wxRect frame = Frame()->GetScreenRect();
      const wxRect menu = ShownWindow<CDropDownMenu>()->GetScreenRect();
      return menu.GetRight() <= frame.GetRight() && menu.x >= frame.x &&
             menu.y >= Ribbon()->HelpDropDown()->GetScreenRect().GetBottom() &&
             menu.GetRight() >= Ribbon()->HelpDropDown()->GetScreenRect().GetRight();
    })) << OnMain([] {
      const wxRect menu = ShownWindow<CDropDownMenu>()->GetScreenRect();
      const wxRect frame = Frame()->GetScreenRect();
      return wxString::Format("menu %d,%d %dx%d in frame %d,%d %dx%d", menu.x, menu.y, menu.width, menu.height, frame.x,
                              frame.y, frame.width, frame.height)
          .ToStdString();
    });
    std::vector<std::string> entries = OnMain([] {
      std::vector<std::string> labels;
      for (const wxButton* entry : ShownWindow<CDropDownMenu>()->Entries())
        labels.push_back(entry->GetLabel().ToStdString());
      return labels;
    });
    EXPECT_EQ(entries, (std::vector<std::string>{"&Help Topics", "&About Calvex..."}));

    ClickAt(OnMain([] { return Centre(ShownWindow<CDropDownMenu>()->Entries()[1]->GetScreenRect()); }));
    ASSERT_TRUE(WaitFor("the about box", [] { return ShownWindow<CAboutDlg>() != nullptr; }));
    Press(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor("the about box closed", [] { return !InModalLoop(); }));
  });
}

}  // namespace
