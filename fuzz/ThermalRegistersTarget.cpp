// The thermal sensor's registers and protection flags as the plug-ins read
// and decode them, from a box that answers with the fuzzer's bytes: the
// sensor dialog's opening and polling, and the protection panel's reading
// and buttons. The first bytes pick the chip, the number of polls and the
// buttons; the rest are the box's replies.
#include <array>
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSession.h"
#include "fuzz/FuzzedBox.h"
#include "fuzz/HeldPlugins.h"
#include "fuzz/InstantSensorPort.h"
#include "fuzz/SampleDevice.h"
#include "handlers/thermal/SensorBox.h"
#include "handlers/thermal/SensorLogic.h"
#include "handlers/thermal/ThermalProtocol.h"
#include "handlers/thermal/WriteProtection.h"
#include "handlers/thermal/WriteProtectionPanel.h"

namespace {

struct Target {
  FuzzSession session;
  HeldPlugins plugins;
  SampleDevice device;
  InstantSensorPort port;
};

constexpr std::uint8_t kPageSize = 16;

void Sensor(CSensorBox& box, const thermal::Variant& chip, int polls) {
  CSensorLogic logic(box, chip, kPageSize);
  if (!logic.MayOpen()) return;
  logic.Open();
  for (int i = 0; i < polls; ++i) logic.Tick();
  logic.Close();
}

void Protection(CSensorBox& box, const thermal::Variant& chip, std::uint8_t presses) {
  CWriteProtection protection(box, chip, kPageSize);
  CWriteProtectionPanel panel(protection);
  panel.Open();
  const auto& buttons = CWriteProtectionPanel::Buttons(chip);
  for (std::size_t b = 0; b < buttons.size() && b < 8; ++b) {
    if ((presses >> b & 1) && panel.Enabled(buttons[b].id)) panel.Press(buttons[b].id);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Target target;
  if (size < 3) return 0;
  const thermal::Variant& chip = data[0] & 1 ? thermal::kKT9140 : thermal::kKT9120;
  target.device.Use(chip.banked ? u"KT9140" : u"KT9120");
  {
    FuzzedBox fuzzed(data + 3, size - 3);
    CSensorBox box(target.port, thermal::kDeviceTypeCode);
    if (data[0] & 2) {
      Protection(box, chip, data[2]);
    } else {
      Sensor(box, chip, data[1] % 8);
    }
  }
  target.plugins.Check();
  return 0;
}
