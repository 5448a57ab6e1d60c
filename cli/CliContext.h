// What every command of calvex-cli gets: the streams, the console, the box
// the line names, and how the commands add themselves to the parser.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace CLI {
class App;
}  // namespace CLI

class CConsoleUser;

/// The exit status of every command.
namespace exitcode {
inline constexpr int kOk = 0;
/// The operation failed: the chip, a verify difference, the pins, a file.
inline constexpr int kFailed = 1;
/// The command line is wrong, or asks what this device refuses.
inline constexpr int kUsage = 2;
/// No box, or the box failed during the operation.
inline constexpr int kNoBox = 3;
}  // namespace exitcode

struct CliContext {
  std::ostream& out;
  std::ostream& err;
  CConsoleUser& console;
  /// The value of --box; empty for a real box.
  std::string box;
  /// The program's folder, which holds the firmware file.
  std::string programFolder;
  /// Waits the given milliseconds (box discovery).
  std::function<void(int)> pause;
};

/// The commands of the line, each with what runs it once it was parsed.
using Commands = std::vector<std::pair<CLI::App*, std::function<int()>>>;
