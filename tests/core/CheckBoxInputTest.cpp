// Clicks, double clicks and keys on a check-box item of the properties pane.
#include <gtest/gtest.h>

#include "app/commands/CheckBoxInput.h"

namespace {

using checkbox::Input;
using checkbox::Rect;

// Each case gives whether the item is enabled, whether the press landed inside the box, and
// whether the state should flip. Two rules show here: a disabled item never flips, and a double
// click flips only on the name text, because on the box its first press was already a click that
// flipped it.
TEST(CheckBoxInput, WhichInputsFlipTheState) {
  struct Case {
    const char* name;
    Input input;
    bool enabled, inBox, toggles;
  };
  const Case cases[] = {
      {"click in the box", Input::Click, true, true, true},
      {"click on the name text", Input::Click, true, false, false},
      {"double click on the box: its first press did it", Input::DoubleClick, true, true, false},
      {"double click on the name text", Input::DoubleClick, true, false, true},
      {"space", Input::Space, true, false, true},
      {"any other key", Input::OtherKey, true, false, false},
      {"disabled: click in the box", Input::Click, false, true, false},
      {"disabled: double click on the name", Input::DoubleClick, false, false, false},
      {"disabled: space", Input::Space, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(checkbox::Toggles(c.input, c.enabled, c.inBox), c.toggles);
  }
}

// Rect fields are x, y, width and height in that order. The expected box starts one pixel in from
// the cell's top-left corner. Its height is the cell height minus 2, and its width is the smaller
// of width and height, minus 2, never below 0. For example, 150x22 gives 20x20, 10x22 gives 8x20,
// and 1x1 gives 0x0.
TEST(CheckBoxInput, BoxIsASquareInsetAtTheLeftOfTheNameCell) {
  struct Case {
    const char* name;
    Rect cell, box;
  };
  const Case cases[] = {
      {"usual row", {20, 40, 150, 22}, {21, 41, 20, 20}},
      {"cell narrower than tall", {0, 0, 10, 22}, {1, 1, 8, 20}},
      {"collapsed cell", {5, 5, 1, 1}, {6, 6, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rect box = checkbox::BoxRect(c.cell);
    EXPECT_EQ(box.x, c.box.x);
    EXPECT_EQ(box.y, c.box.y);
    EXPECT_EQ(box.width, c.box.width);
    EXPECT_EQ(box.height, c.box.height);
  }
}

// Contains is half-open. For the box at 21,41 of size 20, x runs over 21..40 and y over 41..60.
// The cases probe both first points, both last points, and one step past each edge.
TEST(CheckBoxInput, ContainsCoversTheBoxAndNothingElse) {
  const Rect box{21, 41, 20, 20};
  struct Case {
    int x, y;
    bool inside;
  };
  for (const Case& c : {Case{21, 41, true}, Case{40, 60, true}, Case{41, 50, false}, Case{30, 61, false},
                        Case{20, 50, false}, Case{30, 40, false}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(box.Contains(c.x, c.y), c.inside);
  }
  // A default Rect has zero size, so even its own origin is outside.
  EXPECT_FALSE(Rect{}.Contains(0, 0)) << "a box never drawn is hit by nothing";
}

}  // namespace
