#pragma once

#include <string>

/**
 * The settings port: the per-user store of named texts, grouped in sections.
 * The desktop program keeps them in the user's configuration; calvex-cli and
 * the tests use an in-memory store.
 */
class CSettingsStore {
 public:
  virtual ~CSettingsStore() = default;

  /// True when the section exists (holds at least one value).
  virtual bool HasSection(const std::u16string& section) const = 0;
  /// The stored text, or the fallback when the key holds none.
  virtual std::u16string Read(const std::u16string& section, const std::u16string& key,
                              const std::u16string& fallback) const = 0;
  /// Stores the text, creating the section when needed.
  virtual void Write(const std::u16string& section, const std::u16string& key, const std::u16string& value) = 0;
};
