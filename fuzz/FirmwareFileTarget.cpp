// A firmware file loaded as the box check loads the one beside the program:
// every S-record line into the flash image, then the version check.
#include <cstddef>
#include <cstdint>

#include "box/FirmwareUpdate.h"
#include "fuzz/FuzzSession.h"
#include "fuzz/ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzSession session;
  static ScratchFile file("Firmware-5.079.s19");
  static CFirmwareUpdate update;
  update.Clear();
  update.Load(file.Write(data, size));
  return 0;
}
