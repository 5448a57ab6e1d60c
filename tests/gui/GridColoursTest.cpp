// Readability of the grid's text on its fills.
#include <gtest/gtest.h>

#include "ui/grid/GridColours.h"

namespace {

// The ratio is the same in either order, 1 for equal colours and 21 for black against white.
TEST(GridColoursTest, ContrastRatiosOfKnownPairs) {
  const struct {
    wxColour a, b;
    double ratio;
  } cases[] = {
      {*wxBLACK, *wxWHITE, 21.0},
      {*wxWHITE, *wxBLACK, 21.0},
      {wxColour(15, 15, 255), wxColour(15, 15, 255), 1.0},
      {*wxBLACK, wxColour(15, 15, 255), 2.53},
      {*wxRED, *wxWHITE, 4.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a.GetAsString().ToStdString() + " on " + c.b.GetAsString().ToStdString());
    EXPECT_NEAR(gridcolours::ContrastRatio(c.a, c.b), c.ratio, 0.01);
  }
}

TEST(GridColoursTest, TextOnPicksTheReadableOne) {
  // Black and white ratios against one fill multiply to 21, so black's 2.53 on this blue leaves
  // about 8.3 for white, and TextOn picks white.
  EXPECT_EQ(gridcolours::TextOn(wxColour(15, 15, 255)), *wxWHITE);
  EXPECT_EQ(gridcolours::TextOn(wxColour(230, 230, 230)), *wxBLACK);
  EXPECT_EQ(gridcolours::TextOn(wxColour(60, 60, 60)), *wxWHITE);
}

}  // namespace
