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
/// The user guide that the Help commands open, relative to the program folder.
inline constexpr char16_t kHelpGuide[] = u"Help/index.html";

/// Writes the default of every folder key that holds no value; a stored value
/// is never changed.
void EnsureDefaults(CSettingsStore& store);

/// The folder of the running executable's real file (links resolved, so a
/// program started through a link in bin/ finds its own folder), ending with "/".
std::u16string ProgramFolder();

}  // namespace folders
