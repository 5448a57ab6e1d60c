#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class CSettingsStore;

/// The whole of calvex-cli: attaches the terminal, the settings (the given
/// store, else one held in memory) and a window without ribbon to the host,
/// takes the global options (--handlers DIR, anywhere on the line), runs the
/// command and detaches again.
int RunCli(std::vector<std::string> args, std::ostream& out, std::ostream& err, CSettingsStore* store = nullptr);
