#pragma once

#include <string>

#include "include/CalvexApi.h"

/// One device function a handler plug-in registered: a ribbon command, or a
/// hook when its name begins with "_".
class CDeviceFunction {
 public:
  /// The image that places a function's button in the pin-test panel.
  static constexpr int kPinTestImage = 19;

  CDeviceFunction(std::u16string name, std::u16string library, CalvexEntry entry, std::u16string description, int image)
      : name(std::move(name)),
        library(std::move(library)),
        entry(entry),
        description(std::move(description)),
        image(image) {}

  bool IsHook() const { return !name.empty() && name.front() == u'_'; }

  std::u16string name;
  /// The name of the handler that registered it.
  std::u16string library;
  /// Code inside the plug-in; may be null.
  CalvexEntry entry;
  std::u16string description;
  int image;
};
