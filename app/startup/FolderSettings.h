// The folder settings of section "Settings": where the plug-ins, the device
// descriptions and the patterns are, each relative to the program folder.
#pragma once

#include <string>

#include "app/ports/SettingsStore.h"

namespace folders {

inline constexpr char16_t kSection[] = u"Settings";
inline constexpr char16_t kHandlersKey[] = u"Handlers path";
inline constexpr char16_t kDevicesKey[] = u"Devices path";
inline constexpr char16_t kPatternsKey[] = u"Patterns path";
inline constexpr char16_t kHandlersDefault[] = u"Handlers";
inline constexpr char16_t kDevicesDefault[] = u"Devices";
inline constexpr char16_t kPatternsDefault[] = u"Patterns";
/// What a read gives back for a key that holds nothing; a stored value that
/// reads exactly so is taken as missing too.
inline constexpr char16_t kNotSet[] = u"key_not set";

/// Writes the default of every folder key that holds no value; a stored value
/// is never changed.
void EnsureDefaults(CSettingsStore& store);

/// The folder of the running executable, ending with "/".
std::u16string ProgramFolder();

}  // namespace folders
