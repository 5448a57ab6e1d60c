// usb-box-emulator [--sim SETTINGS] [--counts] -- COMMAND ARGS...: runs the command with
// the simulated box attached as a USB device, so that libusb reaches it as
// it reaches a real box.
#include <cstdio>
#include <string>
#include <vector>

#include "boxsim/SimConfig.h"
#include "tests/usb/EmulatedUsbBox.h"
#include "tests/usb/UsbFaults.h"

namespace {

// Reads the emulator's options up to "--", splits the settings into USB faults and the simulated
// box's settings, then runs the rest of the command line with the box attached and returns that
// command's exit status. A usage error or a bad setting exits with 2 before any device is
// emulated.
int Usage() {
  std::fprintf(stderr,
               "usage: usb-box-emulator [--sim SETTINGS] [--counts] -- COMMAND ARGS...\n"
               "--counts tells at the end how often the interface was claimed and how many transfers there were\n"
               "SETTINGS: key=value,... of the simulated box:\n%s"
               "and of the USB device:\n"
               "  unplug=N              the device disappears at the N-th transfer and stays gone\n"
               "  stall=N               the N-th transfer halts its endpoint\n"
               "  late=N                the N-th reply arrives after the time-out\n"
               "  zlp                   a zero-length packet comes before each reply\n"
               "  busy                  another program has claimed the interface\n"
               "  denied                the device node cannot be opened\n"
               "  max-packet=N          packet size of the bulk endpoints (default 64)\n"
               "  ports=P+P...          one box at each port of bus 1 (default 2); the k-th has id + k\n",
               CSimConfig::Help());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string settings;
  bool counts = false;
  int i = 1;
  // The options end at "--"; any unknown argument before it prints the usage.
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (a == "--counts") {
      counts = true;
    } else if (a == "--sim" && i + 1 < argc) {
      settings = argv[++i];
    } else if (a.starts_with("--sim=")) {
      settings = a.substr(6);
    } else {
      return Usage();
    }
  }
  // No command after "--", or no "--" at all, is a usage error.
  if (i >= argc) return Usage();
  CUsbFaults faults;
  CSimConfig config;
  std::string error;
  // Extract runs first and removes the USB keys, so CSimConfig::Parse sees only the items that are
  // left.
  if (!CUsbFaults::Extract(settings, faults, error) || !CSimConfig::Parse(settings, config, error)) {
    std::fprintf(stderr, "usb-box-emulator: %s\n", error.c_str());
    return 2;
  }
  if (config.noBox) {
    std::fprintf(stderr, "usb-box-emulator: no-box has no meaning here\n");
    return 2;
  }
  CEmulatedUsbBox box(config, faults);
  // The command's own status is returned, or 77 when a fault cannot be emulated on this machine.
  const int status = box.Run(std::vector<std::string>(argv + i, argv + argc));
  // The counts are printed after the run and go to stderr, where the tests' 2>&1 picks them up.
  if (counts) std::fprintf(stderr, "usb-box-emulator: %s\n", box.Counts().c_str());
  return status;
}
