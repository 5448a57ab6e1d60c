#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class CConsoleUser;

/// calvex-cli run FILE.dev FUNCTION...: opens the device, runs the named
/// device functions in order, closes the device. Returns the exit status: 1
/// when the open failed, a function was not found, or the user was shown a
/// message box or an "ERROR" line.
int Run(const std::vector<std::string>& args, CConsoleUser& console, std::ostream& err);
