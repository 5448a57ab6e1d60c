#pragma once

#include "cli/CliContext.h"

/// calvex-cli describe FILE.dev [options]: opens a device description, sets
/// the operation options, and prints what the program would hold.
void AddDescribe(CLI::App& app, const CliContext& context, Commands& commands);
