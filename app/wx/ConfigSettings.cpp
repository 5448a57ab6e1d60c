#include "app/wx/ConfigSettings.h"

#include "ui/WxText.h"

namespace {

// Keys may hold "/" (the configuration's path separator), which is escaped.
wxString PathOf(const std::u16string& section, const std::u16string& key) {
  wxString name = ToWx(key);
  name.Replace("/", "%2F");
  return "/" + ToWx(section) + "/" + name;
}

}  // namespace

// A section counts when it holds a value; entering a group that does not
// exist would create it, so that is asked first.
bool CConfigSettings::HasSection(const std::u16string& section) const {
  const wxString group = "/" + ToWx(section);
  if (!config_.HasGroup(group)) return false;
  const wxString previous = config_.GetPath();
  config_.SetPath(group);
  const bool any = config_.GetNumberOfEntries() > 0;
  config_.SetPath(previous);
  return any;
}

std::u16string CConfigSettings::Read(const std::u16string& section, const std::u16string& key,
                                     const std::u16string& fallback) const {
  wxString value;
  if (!config_.Read(PathOf(section, key), &value)) return fallback;
  return FromWx(value);
}

void CConfigSettings::Write(const std::u16string& section, const std::u16string& key, const std::u16string& value) {
  config_.Write(PathOf(section, key), ToWx(value));
  config_.Flush();
}
