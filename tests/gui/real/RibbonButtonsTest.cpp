// Ribbon buttons under a person's mouse: buttons that share a command, the
// help button on the tab row, and categories too wide for the window.
#include <wx/checkbox.h>
#include <wx/ribbon/bar.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <optional>
#include <set>

#include "RealProgram.h"
#include "app/commands/CommandIds.h"
#include "app/host/DeviceHandlers.h"
#include "app/host/Host.h"
#include "app/text/Format.h"
#include "device/DeviceDocument.h"
#include "include/CalvexApi.h"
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
    return bar->ClientToScreen(Middle(*found));
  }

  static CRibbonBar* Ribbon() { return static_cast<CRibbonBar*>(Frame()->Ribbon()); }

  // Every control of the active category that a person must reach: each
  // button, field, check box and the slider, by a name for failures.
  static std::vector<std::pair<std::string, wxRect>> Controls() {
    std::vector<std::pair<std::string, wxRect>> controls;
    wxRibbonPage* page = Frame()->Ribbon()->GetPage(Frame()->Ribbon()->GetActivePage());
    for (wxRibbonPanel* panel : CRibbonBuilder::Panels(page)) {
      for (wxWindow* child : panel->GetChildren()) {
        if (auto* bar = dynamic_cast<CRibbonButtonBar*>(child)) {
          for (const CRibbonButtonBar::Button& button : bar->Buttons()) {
            const wxRect rect = bar->GetItemRect(button.id);
            controls.emplace_back(button.item.label.ToStdString(),
                                  wxRect(bar->ClientToScreen(rect.GetPosition()), rect.GetSize()));
          }
        } else if (dynamic_cast<wxTextCtrl*>(child) || dynamic_cast<wxCheckBox*>(child) ||
                   dynamic_cast<wxSlider*>(child)) {
          controls.emplace_back("control " + std::to_string(CRibbonBuilder::CommandOf(child)), child->GetScreenRect());
        }
      }
    }
    return controls;
  }

  // The controls not wholly on screen inside the category.
  static std::vector<std::string> OutOfView() {
    wxRibbonPage* page = Frame()->Ribbon()->GetPage(Frame()->Ribbon()->GetActivePage());
    const wxRect visible = page->GetScreenRect().Intersect(Frame()->GetScreenRect());
    std::vector<std::string> out;
    for (const auto& [name, rect] : Controls()) {
      if (!visible.Contains(rect) || rect.IsEmpty()) out.push_back(name);
    }
    return out;
  }

  // The category's arrow that scrolls further right, on screen; none when
  // nothing more is to the right.
  static std::optional<wxPoint> ScrollArrow() {
    wxRibbonPage* page = Frame()->Ribbon()->GetPage(Frame()->Ribbon()->GetActivePage());
    const wxRect pageRect = page->GetScreenRect();
    // The page's scroll arrows are windows of the bar beside the pages.
    for (wxWindow* child : page->GetParent()->GetChildren()) {
      if (dynamic_cast<wxRibbonPage*>(child) || child == Ribbon()->HelpDropDown() || !child->IsShown()) continue;
      const wxRect rect = child->GetScreenRect();
      if (rect.x > pageRect.x + pageRect.width / 2) return Middle(rect);
    }
    return std::nullopt;
  }

  static std::string Seq() {
    return calvex::ToUtf8(Host().CurrentDevice()->Properties().Find(u"DeviceSeqRead")->value.ToText());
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
          wxEVT_MENU, [sent](wxCommandEvent&) { ++*sent; }, cmd::kSaveBinAs);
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
      return Middle(wxRect(Ribbon()->ClientToScreen(help.GetPosition()), help.GetSize()));
    }));
    EXPECT_TRUE(WaitFor("the help opened", [opened] { return opened->size() == 1; }));
    EXPECT_EQ(*opened, std::vector<std::string>{CMainFrame::HelpAddress().ToStdString()});
    EXPECT_FALSE(OnMain([] { return InModalLoop(); })) << "a click on the button opens no menu";

    ClickAt(OnMain([] { return Middle(Ribbon()->HelpDropDown()->GetScreenRect()); }));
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

    ClickAt(OnMain([] { return Middle(ShownWindow<CDropDownMenu>()->Entries()[1]->GetScreenRect()); }));
    ASSERT_TRUE(WaitFor("the about box", [] { return ShownWindow<CAboutDlg>() != nullptr; }));
    Press(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor("the about box closed", [] { return !InModalLoop(); }));
  });
}

int Nothing() { return 1; }

TEST_F(RibbonButtons, AHandlerWithThirtyOneFunctionsLeavesEveryControlReachable) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    OnMain([] {
      const CalvexHandle wide = AddDeviceHandler(u"Wide");
      for (int f = 0; f < 31; ++f) {
        const std::u16string name = u"Function " + std::u16string(1, char16_t(u'A' + f % 26)) + char16_t(u'0' + f / 26);
        AddDeviceFunction(wide, name.c_str(), Nothing, u"One of many", 9 + f % 3);
      }
      Frame()->BuildDeviceFunctions({Host().Handlers().Find(u"Wide")});
      return true;
    });
    Settle();
    ASSERT_EQ(OnMain([] { return Controls().size(); }), 31u + 7u);
    // What does not fit is brought into view with the category's scroll
    // button; every control is seen whole on screen on the way.
    std::set<std::string> unseen;
    for (const auto& [name, rect] : OnMain(Controls)) unseen.insert(name);
    for (int clicks = 0; clicks < 60; ++clicks) {
      const std::vector<std::string> out = OnMain(OutOfView);
      std::erase_if(unseen,
                    [&out](const std::string& name) { return std::find(out.begin(), out.end(), name) == out.end(); });
      const auto arrow = OnMain(ScrollArrow);
      if (unseen.empty() || !arrow) break;
      ClickAt(*arrow);
    }
    EXPECT_EQ(unseen, std::set<std::string>{});

    // One of the last, clicked where it is now, does its work.
    const wxRect box = OnMain([] {
      for (const auto& [name, rect] : Controls()) {
        if (name == "control " + std::to_string(cmd::kSequentialRead)) return rect;
      }
      return wxRect();
    });
    const std::string before = OnMain([] { return Seq(); });
    ClickAt(wxPoint(box.x + 8, box.y + box.height / 2));
    EXPECT_TRUE(WaitFor("Sequential read toggled", [before] { return Seq() != before; })) << before;
  });
}

}  // namespace
