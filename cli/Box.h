#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "boxsim/BoxDriverChoice.h"

/// calvex-cli box info|flash ...: returns the exit status. `programFolder`
/// holds the firmware file that an update loads; `pause` waits before discovery.
int BoxCommand(const std::vector<std::string>& args, const std::string& boxOption, const std::string& programFolder,
               std::ostream& out, std::ostream& err, const std::function<void(int)>& pause);

/// The lines of --help about the box.
const char* BoxUsage();
