#include "cli/Checksum.h"

#include <ostream>

#include "cli/PatternCommand.h"
#include "patterns/BufferOperations.h"

int Checksum(const std::vector<std::string>& args, std::ostream& err) {
  PatternArgs parsed;
  auto why = ParsePatternArgs(args, parsed);
  if (!why && parsed.files.size() != 1) why = "give one pattern file";
  if (why) {
    err << "calvex-cli checksum: " << *why << "\n"
        << "usage: calvex-cli checksum FILE.{hex,bin} --dev FILE.dev [--format hex|bin]   (FILE - is standard input)\n";
    return 2;
  }
  CPatternSession session;
  const int status = session.Open(parsed.device, parsed.files[0], parsed.format, err);
  if (!session.PatternOpen()) return status;
  bufferops::PatternChecksum();
  return status;
}
