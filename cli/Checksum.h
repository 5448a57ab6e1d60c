#pragma once

#include <iosfwd>
#include <string>
#include <vector>

/// calvex-cli checksum FILE.{hex,bin} --dev FILE.dev: opens the device and the
/// pattern and logs the pattern's checksum. Returns the exit status.
int Checksum(const std::vector<std::string>& args, std::ostream& err);
