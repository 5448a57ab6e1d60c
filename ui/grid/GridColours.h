// Contrast between two colours as the readability of text is judged: the
// ratio of their relative luminances (1 for equal colours, 21 for black on
// white). Text on a fill is readable from 4.5 up.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

namespace gridcolours {

inline constexpr double kReadable = 4.5;

double Luminance(const wxColour& colour);
double ContrastRatio(const wxColour& a, const wxColour& b);
/// Black or white, whichever reads better on the background.
wxColour TextOn(const wxColour& background);

}  // namespace gridcolours
