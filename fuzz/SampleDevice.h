// The sample description of a part, as installed beside the program, kept
// open as the current device while the same part is asked for again.
#pragma once

#include <string>

#include "device/DeviceDocument.h"

class SampleDevice {
 public:
  /// Opens Devices/<name>.dev, closing the part open before, unless it is
  /// already the open one; aborts when it does not open.
  CDeviceDocument& Use(const std::u16string& name);

 private:
  CDeviceDocument doc_;
  std::u16string name_;
};
