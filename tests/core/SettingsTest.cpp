/*
 * Checks that folders::EnsureDefaults fills in the default Handlers, Devices and Patterns values
 * only where a key is missing or holds folders::kNotSet. It leaves empty and absolute values as
 * stored. A second test checks that CMemorySettings matches section names exactly and falls back
 * for missing keys.
 */
#include <gtest/gtest.h>

#include "app/startup/FolderSettings.h"
#include "app/ports/MemorySettings.h"

namespace {

TEST(FolderSettings, DefaultsFillOnlyWhatIsMissing) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::u16string, std::u16string>> stored;
    std::u16string handlers, devices, patterns;
  };
  const Case cases[] = {
      {"empty store", {}, u"Handlers", u"Devices", u"Patterns"},
      {"one key stored", {{folders::kDevicesKey, u"Mine"}}, u"Handlers", u"Mine", u"Patterns"},
      {"placeholder stored", {{folders::kHandlersKey, folders::kNotSet}}, u"Handlers", u"Devices", u"Patterns"},
      {"empty value kept", {{folders::kPatternsKey, u""}}, u"Handlers", u"Devices", u""},
      {"absolute path kept", {{folders::kHandlersKey, u"/opt/h"}}, u"/opt/h", u"Devices", u"Patterns"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh store for each case keeps one case's writes out of the next.
    CMemorySettings store;
    for (const auto& [key, value] : c.stored) store.Write(folders::kSection, key, value);
    folders::EnsureDefaults(store);
    // The "?" fallback tells a missing key apart from a stored empty one.
    EXPECT_EQ(store.Read(folders::kSection, folders::kHandlersKey, u"?"), c.handlers);
    EXPECT_EQ(store.Read(folders::kSection, folders::kDevicesKey, u"?"), c.devices);
    EXPECT_EQ(store.Read(folders::kSection, folders::kPatternsKey, u"?"), c.patterns);
  }
}

TEST(FolderSettings, MemoryStoreSections) {
  CMemorySettings store;
  EXPECT_FALSE(store.HasSection(u"Settings"));
  // A section whose name only starts with "Settings" does not make "Settings" exist.
  store.Write(u"Settingsx", u"k", u"v");
  EXPECT_FALSE(store.HasSection(u"Settings"));
  store.Write(u"Settings", u"k", u"v");
  EXPECT_TRUE(store.HasSection(u"Settings"));
  EXPECT_EQ(store.Read(u"Settings", u"other", u"fallback"), u"fallback");
}

}  // namespace
