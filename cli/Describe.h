#pragma once

#include <iosfwd>
#include <string>
#include <vector>

/// calvex-cli describe FILE.dev [options]: opens a device description and
/// prints what the program would hold. Returns the exit status.
int Describe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
