#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class CSettingsStore;

/// What the program takes from where it runs; tests give their own.
struct CliEnvironment {
  /// Waits during box discovery; none really waits.
  std::function<void(int)> pause;
  /// The folder of the firmware file; empty for the program's folder.
  std::string programFolder;
};

/// The whole of calvex-cli: parses the line, attaches the terminal, the
/// settings (the given store, else one held in memory) and a window without
/// ribbon to the host, runs the command and detaches again. Returns the exit
/// status (0 success, 1 failed, 2 usage, 3 no box).
int RunCli(std::vector<std::string> args, std::ostream& out, std::ostream& err, CSettingsStore* store = nullptr,
           const CliEnvironment& environment = {});
