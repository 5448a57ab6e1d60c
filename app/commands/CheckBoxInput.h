// What a click, a double click or a key does to a check-box item of the
// properties pane. The box sits in front of the item's name.
#pragma once

namespace checkbox {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(int px, int py) const { return !Empty() && px >= x && px < x + width && py >= y && py < y + height; }
};

/// The box inside the name cell: the cell shrunk by 1 pixel on every side,
/// then narrowed to a square at its left.
Rect BoxRect(const Rect& cell);

enum class Input {
  Click,        // left button pressed in the name cell
  DoubleClick,  // second press of a double click
  Space,        // the space key while the item is selected
  OtherKey,
};

/// Whether the input flips the item's state. A disabled item never changes.
/// The first press of a double click has already flipped a box it hit, so the
/// double click itself only flips when it is outside the box.
bool Toggles(Input input, bool enabled, bool inBox);

}  // namespace checkbox
