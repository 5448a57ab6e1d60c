// The desktop as the window manager presents it, asked through the X server
// as any other client would: which window is active, what its title bar
// reads and what the screen shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class XDesktop {
 public:
  /// The title of the window the window manager made active; empty when
  /// there is none.
  static std::string ActiveWindowTitle();
  /// True when the active window gives the window manager an icon.
  static bool ActiveWindowHasIcon();
  /// The colours the screen shows in that rectangle, 0xRRGGBB, row by row;
  /// empty when the screen cannot be read there.
  static std::vector<std::uint32_t> Pixels(int x, int y, int width, int height);
};
