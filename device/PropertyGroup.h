#pragma once

#include <string>
#include <vector>

#include "device/PropertyItem.h"

/// A top-level group of the properties pane and its items.
struct CPropertyGroup {
  std::u16string name;
  std::vector<CPropertyItem> items;
};
