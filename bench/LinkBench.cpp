// Host overhead of one box exchange: a 37-byte request and a 33-byte reply
// through the link, the simulator driver and the simulated box. A real
// full-speed round trip takes about a millisecond, so the host's share stays
// below 1 % while one exchange costs less than 10 us here.
// With --usb the exchanges go through LibusbDriver and libusb instead; run it
// under usb-box-emulator --counts to see them reach the emulated device.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "box/LibusbDriver.h"
#include "box/UsbLink.h"
#include "boxsim/SimDriver.h"

int main(int argc, char** argv) {
  const bool usb = argc > 1 && std::strcmp(argv[1], "--usb") == 0;
  const int kExchanges = usb ? 2000 : 10000;
  std::unique_ptr<CUsbDriver> driver;
  if (usb) {
    driver = std::make_unique<LibusbDriver>();
  } else {
    auto sim = std::make_unique<SimDriver>(CSimConfig{});
    sim->Box()->KeepRequests(false);
    driver = std::move(sim);
  }
  CUsbLink link(std::move(driver));
  if (!link.FindBox() || !link.OpenPipes()) {
    std::puts(usb ? "no box on USB" : "no simulated box");
    return 1;
  }
  // A two-wire read of 32 bytes: status byte and 32 data bytes come back.
  std::uint8_t request[37] = {0x24, 32};
  std::uint8_t reply[33];
  int complete = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kExchanges; ++i) {
    request[2] = static_cast<std::uint8_t>(i);
    std::size_t length = sizeof reply;
    if (link.Exchange(request, sizeof request, reply, length) == CUsbLink::kExchangeComplete) ++complete;
  }
  const auto end = std::chrono::steady_clock::now();
  link.ClosePipes();
  const double us = std::chrono::duration<double, std::micro>(end - start).count();
  std::printf("driver %s\nexchanges %d\ncomplete %d\ntotal_us %.0f\nus_per_exchange %.3f\n", usb ? "libusb" : "sim",
              kExchanges, complete, us, us / kExchanges);
  return complete == kExchanges ? 0 : 1;
}
