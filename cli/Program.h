#pragma once

#include "cli/CliContext.h"

/// calvex-cli program DEV.dev -i IMAGE ...: the production line. For each
/// chip: waits until one is in the socket, writes the image with its serial
/// number, verifies, reports one line, waits until it is taken out; stops
/// after --count chips or at Ctrl+C with a summary line. Runs on the host's
/// link when one is attached and the line names no box.
void AddProgram(CLI::App& app, const CliContext& context, Commands& commands);
