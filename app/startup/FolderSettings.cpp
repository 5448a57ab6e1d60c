/*
 * Fills in the folder settings and finds the program's folder. EnsureDefaults writes a default for
 * each folder key that reads as missing. ProgramFolder resolves the executable through
 * /proc/self/exe.
 */
#include "app/startup/FolderSettings.h"

#include <filesystem>
#include <system_error>

#include "app/text/Format.h"

namespace folders {

namespace {

struct Default {
  const char16_t* key;
  const char16_t* value;
};

const Default kDefaults[] = {
    {kHandlersKey, kHandlersDefault},
    {kDevicesKey, kDevicesDefault},
    {kPatternsKey, kPatternsDefault},
};

}  // namespace

void EnsureDefaults(CSettingsStore& store) {
  const bool sectionThere = store.HasSection(kSection);
  for (const Default& d : kDefaults) {
    // With the section absent every default is written without reading. Otherwise only keys that
    // read back as kNotSet are written.
    if (!sectionThere || store.Read(kSection, d.key, kNotSet) == kNotSet) store.Write(kSection, d.key, d.value);
  }
}

std::u16string ProgramFolder() {
  std::error_code error;
  // The /proc link is Linux-specific; any error gives "/" as the folder.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return u"/";
  std::u16string folder = calvex::FromUtf8(exe.parent_path().string());
  // A slash is added only when missing, so "/opt/calvex" becomes "/opt/calvex/".
  if (folder.empty() || folder.back() != u'/') folder += u'/';
  return folder;
}

}  // namespace folders
