// The desktop as the window manager presents it, asked through the X server
// as any other client would: which window is active and what its title bar
// reads.
#pragma once

#include <string>

class XDesktop {
 public:
  /// The title of the window the window manager made active; empty when
  /// there is none.
  static std::string ActiveWindowTitle();
};
