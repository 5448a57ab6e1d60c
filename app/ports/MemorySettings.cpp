/*
 * Stores settings in one ordered map keyed by a section and key pair. Sections exist only through
 * their entries: HasSection looks for any entry of the section, and Write creates one simply by
 * storing a key.
 */
#include "app/ports/MemorySettings.h"

bool CMemorySettings::HasSection(const std::u16string& section) const {
  // Pairs order by section first and the empty key sorts before every other key, so lower_bound
  // lands on the section's first entry if it has any.
  const auto it = values_.lower_bound({section, std::u16string()});
  return it != values_.end() && it->first.first == section;
}

std::u16string CMemorySettings::Read(const std::u16string& section, const std::u16string& key,
                                     const std::u16string& fallback) const {
  const auto it = values_.find({section, key});
  return it == values_.end() ? fallback : it->second;
}

void CMemorySettings::Write(const std::u16string& section, const std::u16string& key, const std::u16string& value) {
  // Creates the entry or overwrites the value already stored.
  values_[{section, key}] = value;
}
