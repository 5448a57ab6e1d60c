#include "device/DeviceDocument.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/Format.h"
#include "app/Host.h"
#include "app/ReportedError.h"
#include "device/DeviceSetup.h"

using calvex::Format;

namespace {

const char16_t* const kRequiredKeys[] = {u"Manufacturer", u"Name",    u"PinCount", u"_CanUse",
                                         u"MemorySize",   u"WordSize", u"MaxVCC",   u"MinVCC"};

std::u16string FileNameOf(const std::u16string& path) {
  const std::size_t slash = path.rfind(u'/');
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool CDeviceDocument::Load(const std::u16string& path) {
  Host().Log(Format(kOpeningLog, path));
  Clear();
  path_ = path;
  try {
    ReadDescription(path);
    for (const char16_t* key : kRequiredKeys) {
      if (!properties_.Find(key)) Host().ReportError(Format(kMissingMessage, key));
    }
    auto file = std::make_unique<CObjProperty>(u"File", u"The description file name for the device");
    file->value.SetText(FileNameOf(path));
    properties_.Add(std::move(file));
    setup::SetUpDevice(properties_, Host().PropertiesPane(), Host().DutBuffer());
    return true;
  } catch (const CReportedError&) {
    return false;
  }
}

void CDeviceDocument::ReadDescription(const std::u16string& path) {
  std::ifstream in(calvex::ToUtf8(path), std::ios::binary);
  if (!in) {
    const std::string reason = std::strerror(errno);
    Host().ReportError(Format(kOpenFailedMessage, path, calvex::FromUtf8(reason)));
  }
  properties_.Load(in);
}

int CDeviceDocument::SetProperty(std::u16string_view name, std::u16string_view text) {
  if (CObjProperty* existing = properties_.Find(name)) {
    existing->value.ParseValue(text);
    return 1;
  }
  auto created = std::make_unique<CObjProperty>(std::u16string(name));
  try {
    created->value.ParseValue(text);
  } catch (const CReportedError&) {
    return 0;
  }
  properties_.Add(std::move(created));
  return 2;
}

std::u16string CDeviceDocument::Title() const {
  const CObjProperty* name = properties_.Find(u"Name");
  return kTitlePrefix + (name ? name->value.Text() : std::u16string());
}
