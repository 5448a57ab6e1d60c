// The simulated box's settings as --box=sim:... gives them, and the box they
// make: its chip model, its flash and firmware version, its faults. The
// state file is left out: a path from the input is never written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "boxsim/SimConfig.h"
#include "boxsim/SimDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CSimConfig config;
  std::string error;
  if (!CSimConfig::Parse(std::string_view(reinterpret_cast<const char*>(data), size), config, error)) return 0;
  config.statePath.clear();
  SimDriver driver(config);
  return 0;
}
