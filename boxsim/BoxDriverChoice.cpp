/*
 * Turns the --box value into a driver: empty or usb gives the libusb driver, sim or sim:... gives
 * a simulated box from the parsed settings, and anything else gives none with a message on err.
 */
#include "boxsim/BoxDriverChoice.h"

#include <ostream>

#include "box/LibusbDriver.h"
#include "boxsim/SimDriver.h"

std::unique_ptr<CUsbDriver> MakeBoxDriver(const std::string& value, std::ostream& err) {
  if (value.empty() || value == "usb") return std::make_unique<LibusbDriver>();
  if (value != "sim" && !value.starts_with("sim:")) {
    err << "unknown box '" << value << "': use usb or sim[:key=value,...]\n";
    return nullptr;
  }
  CSimConfig config;
  std::string error;
  // Example: "sim:k=v" parses "k=v", while "sim" and "sim:" parse an empty string.
  if (!CSimConfig::Parse(value.size() > 4 ? value.substr(4) : std::string(), config, error)) {
    err << error << '\n';
    return nullptr;
  }
  auto driver = std::make_unique<SimDriver>(config);
  if (driver->Box() && !driver->Box()->StateProblem().empty()) {
    err << "simulated box: " << driver->Box()->StateProblem() << ", starting with a fresh flash\n";
  }
  return driver;
}
