/*
 * Checks how a saved main-window placement is fitted to the screens present and how it reads back
 * from a settings store. Fit takes a saved rectangle as x, y, width and height, along with the
 * screens' work areas. It returns the rectangle moved and trimmed onto one screen, or nothing.
 * Save writes the rectangle, the maximised flag, the pane layout and the minimised pane names into
 * one section. Load reads them back against the screens passed in, dropping a malformed rectangle
 * but keeping the other values.
 */
#include <gtest/gtest.h>

#include "app/documents/WindowPlacement.h"
#include "app/ports/MemorySettings.h"

namespace {

using Rect = CWindowPlacement::Rect;

// One screen of 1280 x 900 with a panel of 30 at the top, and one to its right.
const std::vector<Rect> kScreens = {{0, 30, 1280, 870}, {1280, 0, 1920, 1080}};

// The rectangle goes to the screen it overlaps most. For example, {700, 100, 800, 600} spans 700
// to 1500, so 580 columns are on the first screen and 220 on the second. It is therefore shifted
// left to x = 1280 - 800 = 480. The oversized case overlaps the first screen by 1280 x 870 against
// 670 x 1070 on the second, so it is trimmed to the first screen's whole work area.
TEST(WindowPlacement, WindowIsFittedToTheScreenItIsMostlyOn) {
  struct Case {
    const char* name;
    Rect saved;
    std::optional<Rect> expected;
  };
  const Case cases[] = {
      {"inside the first screen", {100, 80, 800, 600}, Rect{100, 80, 800, 600}},
      {"inside the second screen", {1500, 100, 1000, 700}, Rect{1500, 100, 1000, 700}},
      {"under the panel", {100, 0, 800, 600}, Rect{100, 30, 800, 600}},
      {"past the right edge, mostly on the first", {700, 100, 800, 600}, Rect{480, 100, 800, 600}},
      {"larger than its screen", {-50, 10, 2000, 1200}, Rect{0, 30, 1280, 870}},
      {"on a screen that is gone", {4000, 100, 800, 600}, std::nullopt},
      {"above every screen", {100, -900, 800, 600}, std::nullopt},
      {"too small to work in", {100, 100, 120, 80}, std::nullopt},
      {"negative size", {100, 100, -800, -600}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CWindowPlacement::Fit(c.saved, kScreens), c.expected);
  }
  // With an empty screen list no rectangle can fit.
  EXPECT_EQ(CWindowPlacement::Fit({100, 80, 800, 600}, {}), std::nullopt) << "no screen at all";
}

TEST(WindowPlacement, SavedPlacementReadsBack) {
  CMemorySettings store;
  CWindowPlacement placement;
  placement.rect = Rect{-8, 40, 900, 640};
  placement.panes = u"layout2|name=Output;state=1|";
  placement.minimized = {u"Output", u"Properties"};
  placement.Save(store);
  // The single screen runs from x -100 to 1180, so {-8, 40, 900, 640} lies inside it and comes
  // back unchanged.
  std::optional<CWindowPlacement> loaded = CWindowPlacement::Load(store, {{-100, 0, 1280, 900}});
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->rect, placement.rect);
  EXPECT_FALSE(loaded->maximized);
  EXPECT_EQ(loaded->panes, placement.panes);
  EXPECT_EQ(loaded->minimized, placement.minimized);

  // Maximised, the window keeps the place it had before.
  CWindowPlacement maximized;
  // This placement sets no rectangle, only the flag.
  maximized.maximized = true;
  maximized.Save(store);
  // The rectangle saved by the earlier placement survives, so a maximised save leaves the stored
  // rectangle alone. The empty minimised list, by contrast, does replace the earlier names.
  loaded = CWindowPlacement::Load(store, {{-100, 0, 1280, 900}});
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->maximized);
  EXPECT_EQ(loaded->rect, placement.rect);
  EXPECT_TRUE(loaded->minimized.empty());
}

TEST(WindowPlacement, DamagedRectIsIgnored) {
  const std::u16string texts[] = {
      u"",
      u"garbage",
      u"1,2,3",
      u"1,2,800,600,5",
      u"1, 2,800,600",
      u"+1,2,800,600",
      u"1,2,800,600x",
      u"1,2,9999999,600",
      u"1,,800,600",
      u"-,2,800,600",
  };
  for (const std::u16string& text : texts) {
    // The texts are plain ASCII, so narrowing each UTF-16 unit to char gives a readable trace.
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    CMemorySettings store;
    store.Write(CWindowPlacement::kSection, CWindowPlacement::kRectKey, text);
    // A panes value is written as well, so Load still has something to return and the test can see
    // that only the rectangle is dropped.
    store.Write(CWindowPlacement::kSection, CWindowPlacement::kPanesKey, u"panes");
    const std::optional<CWindowPlacement> loaded = CWindowPlacement::Load(store, kScreens);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->rect, std::nullopt);
    EXPECT_EQ(loaded->panes, u"panes");
  }
}

TEST(WindowPlacement, NothingSavedGivesNoPlacement) {
  CMemorySettings store;
  EXPECT_EQ(CWindowPlacement::Load(store, kScreens), std::nullopt);
  // The saved documents share the section.
  store.Write(CWindowPlacement::kSection, u"Documents", u"0");
  // Only the placement's own keys make Load return a value, not any key in the section.
  EXPECT_EQ(CWindowPlacement::Load(store, kScreens), std::nullopt);
}

}  // namespace
