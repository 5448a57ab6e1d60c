// The open device without its window: the description's property list and
// the procedures that read it and set the device up.
#pragma once

#include <string>

#include "device/ObjProperties.h"

class CDeviceDocument {
public:
  static constexpr char16_t kOpeningLog[] = u"Opening the device: %s";
  static constexpr char16_t kMissingMessage[] = u"Incorrect device description.\nMissing property '%s'";
  static constexpr char16_t kOpenFailedMessage[] = u"Failed to open document.\n%s: %s";
  static constexpr char16_t kTitlePrefix[] = u"DUT/BUFFER: ";

  /// Logs the opening, clears, reads the file, checks the required keys,
  /// appends File and sets the device up. False after a failure, whose
  /// message has been shown.
  bool Load(const std::u16string& path);
  /// Deletes every property.
  void Clear() { properties_.RemoveAll(); }

  /// 0 can't happen here (no document), 1 existing property set, 2 created.
  /// A text that doesn't parse is shown; for an existing property that fails
  /// with the reported error, for a new one the result is 0.
  int SetProperty(std::u16string_view name, std::u16string_view text);

  CObjProperties& Properties() { return properties_; }
  const CObjProperties& Properties() const { return properties_; }
  const std::u16string& Path() const { return path_; }
  /// "DUT/BUFFER: " followed by the Name text.
  std::u16string Title() const;

private:
  void ReadDescription(const std::u16string& path);

  CObjProperties properties_;
  std::u16string path_;
};
