#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class CConsoleUser;

/// calvex-cli run FILE.dev FUNCTION...: opens the device, runs the named
/// device functions in order, closes the device. With a box option the
/// functions reach that box; without one there is no box. Returns the exit
/// status: 1 when the box or the open failed, a function was not found, or
/// the user was shown a message box or an "ERROR" line; 2 for a bad option.
int Run(const std::vector<std::string>& args, const std::string& boxOption, CConsoleUser& console, std::ostream& err);
