#pragma once

#include <wx/config.h>

#include "app/ports/SettingsStore.h"

/// The settings port over the framework's per-user configuration; each
/// section is a group of string values.
class CConfigSettings : public CSettingsStore {
 public:
  /// Where both programs keep their settings.
  static constexpr char kCompany[] = "Meridane";
  static constexpr char kApplication[] = "Calvex 3.2";

  /// The configuration must outlive this store.
  explicit CConfigSettings(wxConfigBase& config) : config_(config) {}

  bool HasSection(const std::u16string& section) const override;
  std::u16string Read(const std::u16string& section, const std::u16string& key,
                      const std::u16string& fallback) const override;
  void Write(const std::u16string& section, const std::u16string& key, const std::u16string& value) override;

 private:
  wxConfigBase& config_;
};
