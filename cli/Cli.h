#pragma once

#include <iosfwd>
#include <string>
#include <vector>

/// The whole of calvex-cli: attaches the terminal, settings held in memory and
/// a window without ribbon to the host, takes the global options (--handlers
/// DIR, anywhere on the line), runs the command and detaches again.
int RunCli(std::vector<std::string> args, std::ostream& out, std::ostream& err);
