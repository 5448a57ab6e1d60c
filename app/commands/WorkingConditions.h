// What the user's change of a check box in the properties pane writes.
#pragma once

#include <cstddef>
#include <string_view>

#include "device/PropertiesModel.h"

namespace working {

/// The device property a check box of "Working conditions" stands for, or
/// none for any other item name (compared exactly).
const char16_t* KeyFor(std::u16string_view itemName);

/// The user set check box `item` of group `group` to `ticked`: the pane keeps
/// the new state, and a check box of a "Working conditions" group stores "1"
/// or "0" into its device property while the main window exists. True when a
/// device property was written.
bool ApplyCheckBoxChange(CPropertiesModel& pane, std::size_t group, std::size_t item, bool ticked);

}  // namespace working
