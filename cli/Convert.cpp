/*
 * Converts a pattern file between hex and bin. The input kind comes from --format or the file
 * name, and the output is always the other kind. A CPatternSession opens the input against the
 * device, then Save writes it to a file or to standard output.
 */
#include "cli/Convert.h"

#include <unistd.h>

#include <ostream>

#include "app/host/Host.h"
#include "app/text/Format.h"
#include "cli/CliContext.h"
#include "cli/ConsoleUser.h"
#include "cli/PatternCommand.h"

namespace {

int Save(CPatternDocument::Kind kind, const std::string& target, std::ostream& out, std::ostream& err) {
  bool saved = false;
  if (target == "-") {
    COutputFile stdOut;
    // The stream is flushed first because the pattern then goes straight to the file descriptor
    // and must follow anything already buffered.
    out.flush();
    stdOut.Attach(STDOUT_FILENO);
    saved = CPatternDocument::SavePattern(kind, u"-", &stdOut);
  } else {
    saved = CPatternDocument::SavePattern(kind, calvex::FromUtf8(target));
  }
  if (saved) return 0;
  err << "calvex-cli convert: could not write " << target << "\n";
  return 1;
}

}  // namespace

int Convert(const PatternArgs& parsed, std::ostream& out, std::ostream& err) {
  using Kind = CPatternDocument::Kind;
  std::optional<std::string> why;
  const std::optional<Kind> from = parsed.format ? parsed.format : KindOfName(parsed.files[0]);
  if (!from) why = "cannot tell the format of '" + parsed.files[0] + "': name it .hex or .bin, or give --format";
  // When from is empty, why is already set, so this Hex choice is never used.
  const Kind to = from == Kind::Hex ? Kind::Bin : Kind::Hex;
  // An output whose name gives no kind, such as '-', passes this check.
  if (!why && KindOfName(parsed.files[1]) == from) why = "the output must be in the other format";
  if (why) {
    err << "calvex-cli convert: " << *why << "\n";
    return exitcode::kUsage;
  }
  const std::string& target = parsed.files[1];
  // Writing the pattern to standard output moves the log lines to standard error.
  CConsoleUser toErr(err, err);
  CUserInteraction* const previous = Host().Ui();
  // Log lines then go to standard error, so they cannot mix with the pattern on standard output.
  if (target == "-") Host().AttachUi(&toErr);

  int status = 0;
  {
    CPatternSession session;
    status = session.Open(parsed.device, parsed.files[0], from, err);
    if (status == 0) status = Save(to, target, out, err);
  }
  // The session has ended in the block above before the earlier console is attached again.
  Host().AttachUi(previous);
  return status;
}
