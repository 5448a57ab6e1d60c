#include "cli/PatternCommand.h"

#include <unistd.h>

#include <ostream>

#include "app/text/Format.h"
#include "app/host/Host.h"

namespace {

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

std::optional<std::string> ParsePatternArgs(const std::vector<std::string>& args, PatternArgs& parsed) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--dev" || a == "--format") {
      if (i + 1 >= args.size()) return a + " needs a value";
      const std::string& value = args[++i];
      if (a == "--dev") {
        parsed.device = value;
      } else if (value == "hex") {
        parsed.format = CPatternDocument::Kind::Hex;
      } else if (value == "bin") {
        parsed.format = CPatternDocument::Kind::Bin;
      } else {
        return "--format is hex or bin, not '" + value + "'";
      }
    } else if (a.starts_with("--")) {
      return "unknown option " + a;
    } else {
      parsed.files.push_back(a);
    }
  }
  if (parsed.device.empty()) return std::string("no device description given (--dev FILE.dev)");
  return std::nullopt;
}

CPatternSession::~CPatternSession() {
  if (pattern_ && pattern_->IsOpen()) pattern_->Close();
  Host().RemoveDocument(&device_);
}

int CPatternSession::Open(const std::string& device, const std::string& pattern,
                          std::optional<CPatternDocument::Kind> format, std::ostream& err) {
  const auto kind = format ? format : KindOfName(pattern);
  if (!kind) {
    err << "calvex-cli: cannot tell the format of '" << pattern << "': name it .hex or .bin, or give --format\n";
    return 2;
  }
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
  return opened && pattern_->ReadToEnd() ? 0 : 1;
}
