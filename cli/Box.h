#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class CUsbDriver;

/// The driver that --box=VALUE names: "usb" (the default, also for an empty
/// value) a real box, "sim" or "sim:key=value,..." the simulated box. None,
/// with the reason on `err`, for a value it does not take.
std::unique_ptr<CUsbDriver> MakeBoxDriver(const std::string& value, std::ostream& err);

/// calvex-cli box info|flash ...: returns the exit status. `programFolder`
/// holds the firmware file that an update loads; `pause` waits before discovery.
int BoxCommand(const std::vector<std::string>& args, const std::string& boxOption, const std::string& programFolder,
               std::ostream& out, std::ostream& err, const std::function<void(int)>& pause);

/// The lines of --help about the box.
const char* BoxUsage();
