/*
 * Opens the device and the pattern through a pattern session, and logs the checksum only when the
 * pattern opened. The session's status is returned either way.
 */
#include "cli/Checksum.h"

#include <ostream>

#include "cli/PatternCommand.h"
#include "patterns/BufferOperations.h"

int Checksum(const PatternArgs& parsed, std::ostream& err) {
  CPatternSession session;
  const int status = session.Open(parsed.device, parsed.files[0], parsed.format, err);
  if (!session.PatternOpen()) return status;
  bufferops::PatternChecksum();
  return status;
}
