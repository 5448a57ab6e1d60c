/*
 * Implements the settings port over a single map in memory. There is no separate section table: a
 * section is there exactly when at least one of its keys holds a value.
 */
#pragma once

#include <map>
#include <utility>

#include "app/ports/SettingsStore.h"

/// Settings held in memory only: nothing survives the process.
class CMemorySettings : public CSettingsStore {
 public:
  bool HasSection(const std::u16string& section) const override;
  std::u16string Read(const std::u16string& section, const std::u16string& key,
                      const std::u16string& fallback) const override;
  void Write(const std::u16string& section, const std::u16string& key, const std::u16string& value) override;

 private:
  // Keyed by section then key, so all entries of one section are adjacent in the map's order.
  std::map<std::pair<std::u16string, std::u16string>, std::u16string> values_;
};
