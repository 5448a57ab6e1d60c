#pragma once

#include <string>

/// One row of the properties pane: a named value, or a check box.
struct CPropertyItem {
  std::u16string name;
  std::u16string value;  // empty for a check box
  std::u16string description;
  bool checkBox = false;
  bool checked = false;
  bool enabled = true;
};
