#pragma once

#include "cli/CliContext.h"

/// calvex-cli box info|flash: the box check of start-up with its questions
/// answered from options, and the firmware update on its own.
void AddBoxCommands(CLI::App& app, const CliContext& context, Commands& commands);
