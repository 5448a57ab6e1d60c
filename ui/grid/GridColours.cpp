/*
 * Computes relative luminance and contrast ratio of colours for choosing readable text on a fill:
 * black has luminance 0, white 1, giving the highest ratio (1.05 / 0.05 = 21).
 */
#include "ui/grid/GridColours.h"

#include <algorithm>
#include <cmath>

namespace gridcolours {

namespace {

double Linear(unsigned char channel) {
  const double c = channel / 255.0;
  // Turns an sRGB channel of 0..255 into linear light: a straight line near black, a 2.4 power
  // curve above it.
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double Luminance(const wxColour& colour) {
  return 0.2126 * Linear(colour.Red()) + 0.7152 * Linear(colour.Green()) + 0.0722 * Linear(colour.Blue());
}

double ContrastRatio(const wxColour& a, const wxColour& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

wxColour TextOn(const wxColour& background) {
  // Black wins ties, since the comparison uses greater or equal.
  return ContrastRatio(*wxBLACK, background) >= ContrastRatio(*wxWHITE, background) ? *wxBLACK : *wxWHITE;
}

}  // namespace gridcolours
