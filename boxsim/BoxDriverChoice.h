// The box a front end talks to, chosen by the --box option's value.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

class CUsbDriver;

/// The driver that --box=VALUE names: "usb" (the default, also for an empty
/// value) a real box, "sim" or "sim:key=value,..." the simulated box. None,
/// with the reason on `err`, for a value it does not take.
std::unique_ptr<CUsbDriver> MakeBoxDriver(const std::string& value, std::ostream& err);
