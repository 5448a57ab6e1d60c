// A box that answers with the fuzzer's bytes, met by every device function
// of the real plug-ins through the program's own path: the ribbon's function,
// the plug-in API, CUsbLink and the driver port. The first bytes pick the
// part, the functions to run and the bank; the rest are the box's replies.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/host/DeviceHandlers.h"
#include "app/text/Format.h"
#include "device/DeviceDocument.h"
#include "fuzz/FuzzSession.h"
#include "fuzz/FuzzedBox.h"
#include "fuzz/HeldPlugins.h"
#include "fuzz/SampleDevice.h"

namespace {

// One part per handler, and both word sizes of the three-wire bus.
const std::array<std::u16string, 6> kParts = {u"24C02", u"24C16", u"93C46-8", u"93C46-16", u"KT9120", u"KT9140"};

struct Target {
  FuzzSession session;
  HeldPlugins plugins;
  SampleDevice device;
};

// Runs the functions of the bound handlers whose bit is set in `which`,
// in ribbon order; the binding's own functions ("_...") are left out.
void RunFunctions(const CDeviceDocument& doc, std::uint8_t which) {
  unsigned bit = 0;
  for (const CDeviceHandler* handler : doc.Bound()) {
    for (std::size_t f = 0; f < handler->Count(); ++f) {
      const CDeviceFunction& function = handler->At(f);
      if (function.name.starts_with(u"_")) continue;
      if (which >> (bit++ % 8) & 1) CDeviceHandlers::Invoke(function);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Target target;
  if (size < 3) return 0;
  CDeviceDocument& doc = target.device.Use(kParts[data[0] % kParts.size()]);
  if (doc.Properties().Find(u"Bank")) doc.SetProperty(u"Bank", calvex::Format(u"%d", data[2] & 1));
  {
    FuzzedBox box(data + 3, size - 3);
    RunFunctions(doc, data[1]);
  }
  target.plugins.Check();
  return 0;
}
