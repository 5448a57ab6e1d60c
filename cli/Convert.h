#pragma once

#include <iosfwd>

struct PatternArgs;

/// calvex-cli convert IN.{hex,bin} OUT.{bin,hex} --dev FILE.dev: opens the
/// pattern and saves it in the other format. Returns the exit status.
int Convert(const PatternArgs& parsed, std::ostream& out, std::ostream& err);
