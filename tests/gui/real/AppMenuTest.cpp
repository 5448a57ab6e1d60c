// The application button's menu as a person opens and reads it.
#include <wx/button.h>
#include <wx/uiaction.h>

#include <set>

#include "RealProgram.h"
#include "ui/AppMenu.h"
#include "ui/MainFrame.h"
#include "ui/RibbonKeyboard.h"

namespace {

class AppMenu : public RealProgram {
 protected:
  static CAppMenu* Shown() { return ShownWindow<CAppMenu>(); }

  static std::vector<std::string> Labels(const std::vector<wxButton*>& buttons) {
    std::vector<std::string> labels;
    for (const wxButton* button : buttons) labels.push_back(button->GetLabel().ToStdString());
    return labels;
  }

  static wxPoint Centre(const wxWindow* window) { return Middle(window->GetScreenRect()); }

  // What the menu shows, nothing without the menu.
  static std::vector<std::string> MainLabels() {
    const CAppMenu* menu = Shown();
    return menu ? Labels(menu->MainButtons()) : std::vector<std::string>{};
  }
  static std::vector<std::string> ListLabels() {
    const CAppMenu* menu = Shown();
    return menu ? Labels(menu->ListEntries()) : std::vector<std::string>{};
  }
  static std::string Heading() {
    const CAppMenu* menu = Shown();
    return menu ? menu->ListHeading().ToStdString() : std::string();
  }
  // The middle of a main-panel button; off screen without the menu.
  static wxPoint MainButton(std::size_t i) {
    const CAppMenu* menu = Shown();
    return menu ? Centre(menu->MainButtons()[i]) : wxPoint(-1, -1);
  }

  // The tips on screen, none without the menu.
  static std::vector<std::pair<wxString, wxButton*>> KeyTips() {
    const CAppMenu* menu = Shown();
    return menu ? menu->KeyTips() : std::vector<std::pair<wxString, wxButton*>>{};
  }

  // The menu's tips on screen as "button label=tip".
  static std::vector<std::string> Tips() {
    std::vector<std::string> tips;
    for (const auto& [text, button] : KeyTips()) {
      tips.push_back((button->GetLabel() + "=" + text).ToStdString());
    }
    return tips;
  }

  // The tips shown on the button of that label.
  static std::vector<std::string> TipOn(const wxString& label) {
    std::vector<std::string> tips;
    for (const auto& [text, button] : KeyTips()) {
      if (button->GetLabel() == label) tips.push_back(text.ToStdString());
    }
    return tips;
  }

  void PointAt(wxPoint screen) {
    OnMain([screen] { return wxUIActionSimulator().MouseMove(screen); });
    Settle();
  }
};

TEST_F(AppMenu, DropsDownWithItsButtonsTheirSubItemsAndTheRecentDocuments) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    ClickAt(OnMain([] { return Centre(Frame()->AppButton()); }));
    ASSERT_TRUE(WaitFor("the application menu", [] { return Shown() != nullptr; }));
    // Under the application button.
    EXPECT_TRUE(OnMain([] {
      const wxRect button = Frame()->AppButton()->GetScreenRect();
      const CAppMenu* shown = Shown();
      if (!shown) return false;
      const wxRect menu = shown->GetScreenRect();
      return std::abs(menu.y - button.GetBottom()) <= 2 && std::abs(menu.x - button.x) <= 2;
    }));
    const std::vector<std::string> labels = OnMain(MainLabels);
    EXPECT_EQ(labels, (std::vector<std::string>{"&Open device", "&Open pattern files", "&Save pattern files",
                                                "Meridane on the web", "&Help", "&Exit the application", "E&xit"}));
    EXPECT_EQ(OnMain(Heading), "Recent Documents");
    EXPECT_EQ(OnMain(ListLabels), std::vector<std::string>{"&1 24C02.dev"});

    // Pointing at a button lists its sub-items, none of them a copy of a
    // button of the main panel.
    PointAt(OnMain([] { return MainButton(1); }));
    ASSERT_TRUE(WaitFor("the pattern files' sub-items", [] { return Heading() == "Open pattern files"; }));
    EXPECT_EQ(OnMain(ListLabels), (std::vector<std::string>{"&Open hex file...", "&Open bin file..."}));
    PointAt(OnMain([] { return MainButton(0); }));
    EXPECT_TRUE(WaitFor("the device's sub-item with its description", [] {
      return ListLabels() == std::vector<std::string>{"&Open device...\nOpen an existing document"};
    }));
    Press(WXK_ESCAPE);
    ASSERT_TRUE(WaitFor("the menu closed", [] { return Shown() == nullptr && !InModalLoop(); }));

    // A click on a button runs its command: the hex pattern prompt.
    ClickAt(OnMain([] { return Centre(Frame()->AppButton()); }));
    ASSERT_TRUE(WaitFor("the menu again", [] { return Shown() != nullptr; }));
    ClickAt(OnMain([] { return MainButton(1); }));
    ASSERT_TRUE(WaitFor("the hex pattern prompt", [] { return Shown() == nullptr && InModalLoop(); }));
    Press(WXK_ESCAPE);
    ASSERT_TRUE(WaitFor("the prompt closed", [] { return !InModalLoop(); }));

    // From the keyboard: "f" drops it down with its key tips; the buttons'
    // shared menu key tip "r" leads to a choice, the choice lists that
    // button's sub-items with tips of their own.
    Press(WXK_ALT);
    Type("f");
    ASSERT_TRUE(WaitFor("the menu's key tips", [] { return Shown() && Tips().size() == 10; }))
        << testing::PrintToString(OnMain(Tips));
    EXPECT_EQ(OnMain([] { return TipOn("&Open pattern files"); }), (std::vector<std::string>{"n", "r"}));
    EXPECT_TRUE(OnMain([] { return Frame()->Keyboard().Tips().empty(); })) << "the ribbon's tips are gone";
    Type("r");
    EXPECT_TRUE(WaitFor("the choice", [] { return TipOn("&Open pattern files") == std::vector<std::string>{"2"}; }))
        << testing::PrintToString(OnMain(Tips));
    Type("2");
    ASSERT_TRUE(WaitFor("the pattern files' sub-items with tips", [] {
      return Heading() == "Open pattern files" && TipOn("&Open bin file...").size() == 1;
    })) << testing::PrintToString(OnMain(Tips));
    Type(OnMain([] {
      const std::vector<std::string> tips = TipOn("&Open bin file...");
      return tips.empty() ? std::string() : tips.front();
    }));
    ASSERT_TRUE(WaitFor("the bin pattern prompt", [] { return Shown() == nullptr && InModalLoop(); }));
    Press(WXK_ESCAPE);
    ASSERT_TRUE(WaitFor("the prompt closed", [] { return !InModalLoop(); }));

    // The pointer onto another button while the sub-items carry tips: the
    // tips go with the sub-items, and the keys after that are the menu's.
    Press(WXK_ALT);
    Type("f");
    ASSERT_TRUE(WaitFor("the menu's key tips", [] { return Shown() && !Tips().empty(); }));
    Type("r");
    ASSERT_TRUE(
        WaitFor("the choice", [] { return Shown() && TipOn("&Open pattern files") == std::vector<std::string>{"2"}; }));
    Type("2");
    ASSERT_TRUE(WaitFor("the sub-items with tips", [] { return Shown() && TipOn("&Open bin file...").size() == 1; }));
    PointAt(OnMain([] { return MainButton(0); }));
    ASSERT_TRUE(WaitFor("the device's sub-item without tips", [] {
      return Shown() && Heading() != "Open pattern files" && Tips().empty();
    })) << testing::PrintToString(OnMain(Tips));
    Type("q");
    EXPECT_TRUE(OnMain([] { return Shown() && Tips().empty(); }));
    Press(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor("the menu closed", [] { return Shown() == nullptr && !InModalLoop(); }));
  });
}

}  // namespace
