// The ribbon's windows draw all they show with the fonts and colours of the
// ribbon's art; their toolkit look (font, text and background colour) is only
// what each device context they open starts from. Left unset, that look is
// asked of the theme for every such context, and on GTK each answer builds
// throw-away style state: thousands of times while the ribbon lays itself out.
// Fixed as the windows' own, it is found once per ribbon bar.
#pragma once

class wxWindow;

class CRibbonLook {
 public:
  /// Gives a window of a ribbon bar (or the bar itself) the bar's look as
  /// its own; the bar gets its theme look the first time.
  static void Fix(wxWindow* window);
};
