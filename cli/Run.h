#pragma once

#include "cli/CliContext.h"

/// calvex-cli run FILE.dev FUNCTION...: opens the device, runs the named
/// device functions in order, closes the device. With --box the functions
/// reach that box; without it there is no box. Fails when the open failed, a
/// function was not found, or the user was shown a message box or an "ERROR"
/// line.
void AddRun(CLI::App& app, const CliContext& context, Commands& commands);
