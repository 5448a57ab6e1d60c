#pragma once

#include "cli/CliContext.h"

/// calvex-cli read|write|verify|pintest DEV.dev ...: opens the device with a
/// box, moves data between a pattern file and the DUT buffer over the
/// operation's range, runs the device functions, closes. With --json one
/// object on standard output says how it went.
void AddChipCommands(CLI::App& app, const CliContext& context, Commands& commands);
