#pragma once

#include <iosfwd>
#include <string>
#include <vector>

/// calvex-cli convert IN.{hex,bin} OUT.{bin,hex} --dev FILE.dev: opens the
/// pattern and saves it in the other format. Returns the exit status.
int Convert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
