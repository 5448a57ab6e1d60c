/*
 * Registers the checksum and convert verbs and provides what both need. The pattern's kind comes
 * from --format or from the file ending. CPatternSession loads the device description, registers
 * it with the host, and opens and reads the pattern. Each verb's arguments live in a shared
 * PatternArgs that the registered lambda keeps alive until the command runs.
 */
#include "cli/PatternCommand.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "app/host/Host.h"
#include "app/text/Format.h"
#include "cli/Checksum.h"
#include "cli/Convert.h"

namespace {

// Both sides are converted to UTF-16 and compared without case, so "IMAGE.HEX" matches ".hex".
bool EndsWithNoCase(const std::string& text, const std::string& ending) {
  if (text.size() < ending.size()) return false;
  return calvex::EqualsNoCase(calvex::FromUtf8(text.substr(text.size() - ending.size())), calvex::FromUtf8(ending));
}

}  // namespace

std::optional<CPatternDocument::Kind> KindOfName(const std::string& name) {
  if (EndsWithNoCase(name, ".hex")) return CPatternDocument::Kind::Hex;
  if (EndsWithNoCase(name, ".bin")) return CPatternDocument::Kind::Bin;
  return std::nullopt;
}

void AddFormatOption(CLI::App& command, std::optional<CPatternDocument::Kind>& format, const char* help) {
  command
      .add_option_function<std::string>(
          "--format",
          [&format](const std::string& value) {
            // IsMember has already limited the value to hex or bin, so anything but hex here is
            // bin.
            format = value == "hex" ? CPatternDocument::Kind::Hex : CPatternDocument::Kind::Bin;
          },
          help)
      ->check(CLI::IsMember({"hex", "bin"}));
}

void AddPatternCommands(CLI::App& app, const CliContext& context, Commands& commands) {
  auto checksum = std::make_shared<PatternArgs>();
  CLI::App* command = app.add_subcommand("checksum", "open a .hex or .bin pattern and log its checksum");
  command->add_option("PATTERN", checksum->files, "the pattern file; - is standard input")->required()->expected(1);
  command->add_option("--dev", checksum->device, "the device description")->required();
  AddFormatOption(*command, checksum->format, "the pattern's format, when its name does not tell");
  commands.emplace_back(command, [checksum, &context] { return Checksum(*checksum, context.err); });

  auto convert = std::make_shared<PatternArgs>();
  command = app.add_subcommand("convert",
                               "save a .hex pattern as .bin or a .bin one as .hex (nothing is written when the "
                               "input has a bad line)");
  command->add_option("FILES", convert->files, "the input and the output file; - is standard input or output")
      ->required()
      ->expected(2);
  command->add_option("--dev", convert->device, "the device description")->required();
  AddFormatOption(*command, convert->format, "the input's format, when its name does not tell");
  commands.emplace_back(command, [convert, &context] { return Convert(*convert, context.out, context.err); });
}

CPatternSession::~CPatternSession() {
  // The pattern is closed before the device leaves the host's documents.
  if (pattern_ && pattern_->IsOpen()) pattern_->Close();
  Host().RemoveDocument(&device_);
}

int CPatternSession::Open(const std::string& device, const std::string& pattern,
                          std::optional<CPatternDocument::Kind> format, std::ostream& err) {
  // An explicit --format wins over the file ending; when neither tells, status 2 is returned
  // before the device is touched.
  const auto kind = format ? format : KindOfName(pattern);
  if (!kind) {
    err << "calvex-cli: cannot tell the format of '" << pattern << "': name it .hex or .bin, or give --format\n";
    return 2;
  }
  // Load reads and sets up the description without going through Open, so no other document is
  // closed and no handler is bound or hooked here.
  if (!device_.Load(calvex::FromUtf8(device))) return 1;
  Host().AddDocument(&device_);
  pattern_.emplace(*kind);
  bool opened = false;
  if (pattern == "-") {
    CInputFile in;
    in.Attach(STDIN_FILENO);
    opened = pattern_->Open(u"-", in);
  } else {
    opened = pattern_->Open(calvex::FromUtf8(pattern));
  }
  // Status 0 needs both a successful open and the whole pattern read; either failure gives 1.
  return opened && pattern_->ReadToEnd() ? 0 : 1;
}
