#pragma once

#include <iosfwd>

struct PatternArgs;

/// calvex-cli checksum FILE.{hex,bin} --dev FILE.dev: opens the device and the
/// pattern and logs the pattern's checksum. Returns the exit status.
int Checksum(const PatternArgs& parsed, std::ostream& err);
