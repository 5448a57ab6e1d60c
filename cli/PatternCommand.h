// What the pattern verbs of calvex-cli share: their arguments and the opening
// of the device and of the pattern.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliContext.h"
#include "device/DeviceDocument.h"
#include "patterns/PatternDocument.h"

struct PatternArgs {
  std::vector<std::string> files;
  std::string device;
  std::optional<CPatternDocument::Kind> format;
};

/// The kind a file name says by its ending (.hex or .bin, any case).
std::optional<CPatternDocument::Kind> KindOfName(const std::string& name);

/// Adds --format hex|bin to a command.
void AddFormatOption(CLI::App& command, std::optional<CPatternDocument::Kind>& format, const char* help);

/// calvex-cli checksum and convert.
void AddPatternCommands(CLI::App& app, const CliContext& context, Commands& commands);

/// Opens the device description as the current device and the pattern (a
/// name of "-" is standard input). Exit status 0 when the whole pattern was
/// read, 1 after a failure (already reported), 2 for a bad command line.
class CPatternSession {
 public:
  CPatternSession() = default;
  CPatternSession(const CPatternSession&) = delete;
  CPatternSession& operator=(const CPatternSession&) = delete;
  ~CPatternSession();

  int Open(const std::string& device, const std::string& pattern, std::optional<CPatternDocument::Kind> format,
           std::ostream& err);
  /// True when the pattern is open, whether or not all of it was read.
  bool PatternOpen() const { return pattern_ && pattern_->IsOpen(); }

 private:
  CDeviceDocument device_;
  std::optional<CPatternDocument> pattern_;
};
