// The ribbon's tables: texts, key tips, ids and the accelerator keys.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "app/commands/RibbonLayout.h"

namespace {

using Layout = CRibbonLayout;

// Narrows to char for traces, which reads right only for ASCII text.
std::string Utf8(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// Split cuts only at the first line feed. "a\nb\nc" gives text "a" and key tip "b\nc". Text
// without a line feed has an empty key tip, and a trailing line feed also leaves the tip empty.
TEST(RibbonLayoutTest, TextSplitsAtTheFirstLineFeedIntoTextAndKeyTip) {
  struct Case {
    std::u16string_view text;
    std::u16string_view shown;
    std::u16string_view keyTip;
  };
  const Case cases[] = {
      {u"Start Address:\nss", u"Start Address:", u"ss"},
      {u"Open device", u"Open device", u""},
      {u"", u"", u""},
      {u"\nsz", u"", u"sz"},
      {u"Value:\n", u"Value:", u""},
      {u"a\nb\nc", u"a", u"b\nc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.text));
    const Layout::Caption caption = Layout::Split(c.text);
    EXPECT_EQ(caption.text, c.shown);
    EXPECT_EQ(caption.keyTip, c.keyTip);
  }
}

// Description and TooltipTitle look up strings by command id. Ids with no string yield empty
// views, and an id can have a description with an empty title, as 61500 does.
TEST(RibbonLayoutTest, CommandsCarryTheirDescriptionAndTooltipTitle) {
  struct Case {
    int id;
    std::u16string_view description;
    std::u16string_view title;
  };
  const Case cases[] = {
      {57601, u"Open an existing document", u"Open"},
      {57665, u"Quit the application; prompts to save documents", u"Exit"},
      {61303, u"Open an existing binnary file", u"Open bin"},
      {61309, u"Save the DUT as.. the hex file", u"Save the DUT buffer content as hex file"},
      {61313, u"The size of the filling arrea", u"Fill size"},
      {61333, u"Slider for the DUT's VCC", u"VCC Control"},
      {149, u"Show or hide the message window", u"Toggle Message Window"},
      {221, u"Show or hide the caption bar", u"Toggle Caption Bar"},
      {61500, u"Click here to open Meridane Web site and get more information about our products", u""},
      // These have no string of their own.
      {131, u"", u""},
      {150, u"", u""},
      {61308, u"", u""},
      {61334, u"", u""},
      {61338, u"", u""},
      {32000, u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Layout::Description(c.id), c.description);
    EXPECT_EQ(Layout::TooltipTitle(c.id), c.title);
  }
}

// Only Home carries a tag among the start categories. The device category is built apart, and its
// tag is checked on the variant without a bank.
TEST(RibbonLayoutTest, StartCategoriesAreHomeBufferPatternWithHomeTagged) {
  const auto categories = Layout::StartCategories();
  ASSERT_EQ(categories.size(), 3u);
  EXPECT_EQ(categories[0].name, u"Home");
  EXPECT_EQ(categories[0].tag, Layout::kHomeTag);
  EXPECT_EQ(categories[1].name, u"Buffer");
  EXPECT_EQ(categories[1].tag, Layout::kNoTag);
  EXPECT_EQ(categories[2].name, u"Pattern");
  EXPECT_EQ(categories[2].tag, Layout::kNoTag);
  EXPECT_EQ(Layout::DeviceCategory(false).tag, Layout::kDeviceTag);
  EXPECT_EQ(Layout::DeviceCategory(true).name, u"Device Functions");
}

// Both variants have four panels. Main Operations and Contact are reached through named index
// constants and hold no elements. Panel 2 has three elements, or five when the device has banks.
TEST(RibbonLayoutTest, BankFieldFollowsASeparatorOnlyForDevicesWithBanks) {
  for (const bool withBank : {false, true}) {
    SCOPED_TRACE(withBank);
    const Layout::Category category = Layout::DeviceCategory(withBank);
    ASSERT_EQ(category.panels.size(), 4u);
    EXPECT_EQ(category.panels[Layout::kMainOperationsPanel].name, u"Main Operations");
    EXPECT_TRUE(category.panels[Layout::kMainOperationsPanel].elements.empty());
    EXPECT_EQ(category.panels[Layout::kContactPanel].name, u"Contact");
    EXPECT_TRUE(category.panels[Layout::kContactPanel].elements.empty());
    const auto specific = category.panels[2].elements;
    EXPECT_EQ(category.panels[2].name, u"Specific details");
    ASSERT_EQ(specific.size(), withBank ? 5u : 3u);
    // Element 2 is 61337 in both variants, so the separator and the Bank field come strictly after
    // it.
    EXPECT_EQ(specific[2].id, 61337);
    if (withBank) {
      EXPECT_EQ(specific[3].kind, Layout::Kind::Separator);
      EXPECT_EQ(specific[4].kind, Layout::Kind::Edit);
      EXPECT_EQ(specific[4].id, 61338);
      EXPECT_EQ(specific[4].text, u"Bank:\nsz");
      // The Bank field is 18 wide, against 72 for the other fields checked below.
      EXPECT_EQ(specific[4].width, 18);
      EXPECT_EQ(specific[4].initialText, u"0");
    }
  }
}

TEST(RibbonLayoutTest, FieldsHaveTheirKeyTipsAndStartAtZero) {
  struct Case {
    int id;
    std::u16string_view text;
    std::u16string_view keyTip;
    int width;
  };
  // Several fields share a key tip ("ss", "sz") across categories. The test only pins each field's
  // own tip.
  const Case cases[] = {
      {61312, u"Start Address:", u"ss", 72}, {61313, u"Size:", u"sz", 72},       {61314, u"Value:", u"sv", 72},
      {61330, u"Device Start:", u"ss", 72},  {61331, u"Block Size:", u"sz", 72}, {61332, u"Buffer Start:", u"sz", 72},
      {61338, u"Bank:", u"sz", 18},
  };
  std::vector<Layout::Category> all(Layout::StartCategories().begin(), Layout::StartCategories().end());
  // The banked device category is added so that Bank (61338) can be found.
  all.push_back(Layout::DeviceCategory(true));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    int found = 0;
    for (const Layout::Category& category : all) {
      for (const Layout::Panel& panel : category.panels) {
        for (const Layout::Element& element : panel.elements) {
          if (element.id != c.id) continue;
          ++found;
          EXPECT_EQ(element.kind, Layout::Kind::Edit);
          // Text and key tip are compared after Split, since the element's text holds both parts.
          EXPECT_EQ(Layout::Split(element.text).text, c.text);
          EXPECT_EQ(Layout::Split(element.text).keyTip, c.keyTip);
          EXPECT_EQ(element.width, c.width);
          EXPECT_EQ(element.initialText, u"0");
        }
      }
    }
    // Exactly one match catches a field that is missing as well as one that is duplicated.
    EXPECT_EQ(found, 1);
  }
}

TEST(RibbonLayoutTest, ApplicationMenuButtonsRunTheirOwnCommand) {
  const auto buttons = Layout::AppButtons();
  ASSERT_EQ(buttons.size(), 6u);
  // Clicking "&Open pattern files" opens a hex file; bin is only a sub-item.
  EXPECT_EQ(buttons[1].text, u"&Open pattern files");
  // The button's own id (61302) differs from its bin sub-item's id (61303), so clicking the button
  // does not run the bin command.
  EXPECT_EQ(buttons[1].id, 61302);
  ASSERT_EQ(buttons[1].subItems.size(), 2u);
  EXPECT_EQ(buttons[1].subItems[1].text, u"&Open bin file...");
  EXPECT_EQ(buttons[1].subItems[1].id, 61303);
  EXPECT_EQ(buttons[3].id, Layout::kMenuLinkCommand);
  // Button 3 runs kMenuLinkCommand and shows MakerLink's label as its text.
  EXPECT_EQ(buttons[3].text, Layout::MakerLink().label);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(buttons[i].keyTip, u"n");
    // The first three buttons share key tip "n" and menu key tip "r".
    EXPECT_EQ(buttons[i].menuKeyTip, u"r");
  }
  EXPECT_EQ(buttons[4].id, Layout::kHelpTopicsCommand);
  EXPECT_EQ(buttons[5].id, Layout::kExitCommand);
  EXPECT_EQ(Layout::AppBottomButton().text, u"E&xit");
  // The bottom button runs the same command as buttons[5].
  EXPECT_EQ(Layout::AppBottomButton().id, Layout::kExitCommand);
}

// The first pass checks that each listed key combination occurs once with the expected id. The
// second uses a set of (modifiers, key, letter) to reject a key bound twice anywhere in the table,
// listed or not. Non-letter keys carry letter 0. Two keys may share a command, as F1 and Shift+F1
// share 57667.
TEST(RibbonLayoutTest, AcceleratorsBindEachKeyOnce) {
  struct Case {
    int modifiers;
    Layout::Key key;
    char letter;
    int id;
  };
  const Case cases[] = {
      {Layout::kCtrl, Layout::Key::Letter, 'N', 57600}, {Layout::kCtrl, Layout::Key::Letter, 'O', 57601},
      {Layout::kCtrl, Layout::Key::Letter, 'H', 61302}, {Layout::kCtrl, Layout::Key::Letter, 'S', 57603},
      {Layout::kAlt, Layout::Key::Backspace, 0, 57643}, {Layout::kShift, Layout::Key::Delete, 0, 57635},
      {Layout::kShift, Layout::Key::Insert, 0, 57637},  {Layout::kCtrl, Layout::Key::Insert, 0, 57634},
      {Layout::kNone, Layout::Key::F6, 0, 57680},       {Layout::kShift, Layout::Key::F6, 0, 57681},
      {Layout::kNone, Layout::Key::F1, 0, 57667},       {Layout::kShift, Layout::Key::F1, 0, 57667},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    int found = 0;
    for (const Layout::Accelerator& a : Layout::Accelerators()) {
      if (a.modifiers == c.modifiers && a.key == c.key && a.letter == c.letter) {
        ++found;
        EXPECT_EQ(a.id, c.id);
      }
    }
    EXPECT_EQ(found, 1);
  }
  std::set<std::tuple<int, Layout::Key, char>> keys;
  for (const Layout::Accelerator& a : Layout::Accelerators()) {
    // insert(...).second is false when the tuple is already in the set.
    EXPECT_TRUE(keys.insert({a.modifiers, a.key, a.letter}).second) << "key bound twice, command " << a.id;
  }
}

// The first element of Home's fourth panel is a hybrid button. Clicking it runs kWindowsCommand,
// and its drop-down repeats that command after New Window.
TEST(RibbonLayoutTest, WindowsButtonRunsItsDialogAndDropsDownNewWindow) {
  const Layout::Element& windows = Layout::StartCategories()[0].panels[3].elements[0];
  EXPECT_EQ(windows.kind, Layout::Kind::HybridButton);
  EXPECT_EQ(windows.id, Layout::kWindowsCommand);
  EXPECT_EQ(windows.image, 1);
  EXPECT_EQ(Layout::StartCategories()[0].panels[3].icon, Layout::kWindowPanelIcon);
  ASSERT_EQ(windows.menu.size(), 2u);
  EXPECT_EQ(windows.menu[0].text, u"&New Window");
  EXPECT_EQ(windows.menu[0].id, Layout::kNewWindowCommand);
  EXPECT_EQ(windows.menu[1].text, u"&Windows...");
  EXPECT_EQ(windows.menu[1].id, Layout::kWindowsCommand);
}

TEST(RibbonLayoutTest, HelpMenuAndQuickAccess) {
  const auto help = Layout::HelpMenu();
  ASSERT_EQ(help.size(), 3u);
  EXPECT_EQ(help[0].id, 57667);
  EXPECT_EQ(help[0].text, u"&Help Topics");
  // The middle help entry has id 0, between the two command entries.
  EXPECT_EQ(help[1].id, 0);
  EXPECT_EQ(help[2].id, 57664);
  EXPECT_EQ(help[2].text, u"&About Calvex...");
  const auto quick = Layout::QuickAccess();
  ASSERT_EQ(quick.size(), 2u);
  EXPECT_EQ(quick[0].id, 57601);
  EXPECT_EQ(quick[1].id, 57665);
  // The constants are wrapped in u16string_view so their contents are compared, not their
  // addresses.
  EXPECT_EQ(std::u16string_view(Layout::kAppButtonKeyTip), u"f");
  EXPECT_EQ(std::u16string_view(Layout::kHelpButtonKeyTip), u"a");
  EXPECT_EQ(std::u16string_view(Layout::kAppButtonTooltip), u"File");
}

}  // namespace
