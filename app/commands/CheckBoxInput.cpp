/*
 * Computes where a property item's check box lies and whether an input flips it.
 */
#include "app/commands/CheckBoxInput.h"

#include <algorithm>

namespace checkbox {

Rect BoxRect(const Rect& cell) {
  const int height = std::max(cell.height - 2, 0);
  // E.g. a 40x14 cell gives a 12x12 box; a cell 2 pixels tall gives an empty one.
  const int width = std::min(std::max(cell.width - 2, 0), height);
  return {cell.x + 1, cell.y + 1, width, height};
}

bool Toggles(Input input, bool enabled, bool inBox) {
  if (!enabled) return false;
  switch (input) {
    case Input::Click: return inBox;
    case Input::DoubleClick: return !inBox;
    case Input::Space: return true;
    case Input::OtherKey: return false;
  }
  return false;
}

}  // namespace checkbox
