/*
 * Adds the read, write, verify and pintest commands. RunChip checks the options before touching
 * the box, then opens the box and the device description, applies the operation options and checks
 * the range. Operate then runs the device's functions by name, and saves, loads or compares
 * pattern words. The box session and the device document live in an inner block, so the link is
 * given back before the exit status is settled from what the console logged. With --json, one
 * object is printed from what Outcome collected.
 */
#include "cli/Chip.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "app/host/DeviceHandlers.h"
#include "app/host/Host.h"
#include "app/text/Format.h"
#include "boxsim/BoxDriverChoice.h"
#include "cli/BoxSession.h"
#include "cli/ChipSteps.h"
#include "cli/ConsoleUser.h"
#include "cli/OperationOptions.h"
#include "cli/PatternCommand.h"
#include "device/DeviceDocument.h"
#include "patterns/BufferOperations.h"
#include "patterns/PatternDocument.h"

namespace {

using Kind = CPatternDocument::Kind;

struct ChipOptions {
  std::string verb;
  std::string device;
  std::string pattern;
  // When this is empty, the kind is taken from the pattern file's name.
  std::optional<Kind> format;
  bool noVerify = false;
  bool whole = false;
  bool pad = false;
  bool json = false;
  COperationOptions operation;
};

// What the command found, for --json.
struct Outcome : ChipRange {
  struct Difference {
    std::uint32_t address;
    std::uint32_t expected;
    // Empty when the read-back failed; it is printed as JSON null.
    std::optional<std::uint32_t> found;
  };
  std::vector<Difference> differences;
};

// Without --whole, only the range is copied, to pattern index 0. A range with bufferStart 0x100
// and size 0x40 becomes pattern words 0 to 0x3F. With --whole, CopyToPattern takes the whole DUT
// buffer.
bool SaveRange(const ChipOptions& o, Kind kind, const Outcome& range, std::ostream& out) {
  CPatternDocument pattern(kind);
  if (!pattern.New(u"Pattern1")) return false;
  CBuffer& words = Host().PatternBuffer();
  const CBuffer& dut = Host().DutBuffer();
  if (!o.whole) {
    words.Resize(range.size);
    for (std::uint32_t i = 0; i < range.size; ++i) words.Write(i, dut.Read(range.bufferStart + i));
  } else if (!bufferops::CopyToPattern()) {
    return false;
  }
  bool saved = false;
  if (o.pattern == "-") {
    COutputFile stdOut;
    // Flushing first keeps anything already written to the stream ahead of the pattern on the raw
    // descriptor.
    out.flush();
    stdOut.Attach(STDOUT_FILENO);
    saved = CPatternDocument::SavePattern(kind, u"-", &stdOut);
  } else {
    saved = pattern.Save(calvex::FromUtf8(o.pattern));
  }
  // The document is closed whether or not the save worked.
  pattern.Close();
  return saved;
}

// The flagged words of the range: the image's value, and what the chip holds
// there, read back once.
void CollectDifferences(Outcome& outcome, std::ostream& err) {
  CBuffer& dut = Host().DutBuffer();
  std::vector<std::uint32_t> flagged;
  // The DUT buffer's size also bounds the scan, so a range running past it is cut short.
  for (std::uint32_t i = 0; i < outcome.size && outcome.bufferStart + i < dut.Size(); ++i) {
    if (dut.ReadFlag(outcome.bufferStart + i)) flagged.push_back(i);
  }
  if (flagged.empty()) return;
  // The expected words are taken before the Read function runs, because the found values are then
  // read from the same DUT buffer.
  std::vector<std::uint32_t> expected(outcome.size);
  for (std::uint32_t i = 0; i < outcome.size; ++i) expected[i] = dut.Read(outcome.bufferStart + i);
  const bool read = RunFunction(u"Read", err);
  for (const std::uint32_t i : flagged) {
    std::optional<std::uint32_t> found;
    if (read) found = dut.Read(outcome.bufferStart + i);
    // The address is reported as the chip address start + i, not as the buffer index.
    outcome.differences.push_back({outcome.start + i, expected[i], found});
  }
}

int Operate(const ChipOptions& o, Outcome& outcome, CConsoleUser& console, std::ostream& out, std::ostream& err) {
  // Pintest needs no pattern: it only runs the pin test function.
  if (o.verb == "pintest") return RunFunction(u"Opens Shorts", err) ? exitcode::kOk : exitcode::kFailed;
  // RunChip has already returned kUsage when neither --format nor the name gives a kind, so the
  // optional holds a value here.
  const Kind kind = o.format ? *o.format : *KindOfName(o.pattern);
  if (o.verb == "read") {
    // A read that reported a failure leaves an existing file alone.
    if (!RunFunction(u"Read", err) || console.Alarmed()) return exitcode::kFailed;
    return SaveRange(o, kind, outcome, out) ? exitcode::kOk : exitcode::kFailed;
  }
  // Any nonzero status from loading the image ends the command with that status.
  if (const int status = LoadImage({o.pattern, kind, o.pad, o.verb}, outcome, err)) return status;
  if (o.verb == "write" && (!RunFunction(u"Write", err) || console.Alarmed())) return exitcode::kFailed;
  if (o.verb == "write" && o.noVerify) return exitcode::kOk;
  if (!RunFunction(u"Verify", err)) return exitcode::kFailed;
  const bool differs = FlaggedWords(outcome) > 0;
  // The chip is read back only for --json, to fill in the differing words.
  if (differs && o.json) CollectDifferences(outcome, err);
  return differs ? exitcode::kFailed : exitcode::kOk;
}

void PrintJson(const ChipOptions& o, const Outcome& outcome, int status, const CConsoleUser& console,
               std::ostream& out) {
  // The names are indexed by the exit status.
  static const char* const kResults[] = {"ok", "failed", "usage", "no box"};
  nlohmann::ordered_json j;
  j["command"] = o.verb;
  j["device"] = o.device;
  j["result"] = kResults[status];
  j["exit"] = status;
  j["start"] = outcome.start;
  j["size"] = outcome.size;
  j["buffer_start"] = outcome.bufferStart;
  j["differences"] = outcome.differences.size();
  nlohmann::ordered_json differing = nlohmann::json::array();
  for (const auto& d : outcome.differences) {
    nlohmann::ordered_json one;
    one["address"] = d.address;
    one["expected"] = d.expected;
    one["found"] = d.found ? nlohmann::json(*d.found) : nlohmann::json(nullptr);
    differing.push_back(one);
  }
  j["differing"] = differing;
  // The failing pins are taken from the console's logged lines.
  j["failing_pins"] = FailingPins(console.Lines());
  std::vector<std::string> lines, messages;
  for (const auto& l : console.Lines()) lines.push_back(calvex::ToUtf8(l));
  for (const auto& m : console.Messages()) messages.push_back(calvex::ToUtf8(m));
  j["log"] = lines;
  j["messages"] = messages;
  out << j.dump(2) << '\n';
}

int RunChip(const ChipOptions& o, const CliContext& context) {
  CConsoleUser& console = context.console;
  // These usage checks come before any driver is made, so a bad command line never opens the box.
  if (o.verb != "pintest" && !o.format && !KindOfName(o.pattern)) {
    context.err << "calvex-cli " << o.verb << ": cannot tell the format of '" << o.pattern
                << "': name it .hex or .bin, or give --format\n";
    return exitcode::kUsage;
  }
  if (o.json && o.verb == "read" && o.pattern == "-") {
    context.err << "calvex-cli read: --json and -o - both want standard output\n";
    return exitcode::kUsage;
  }
  std::unique_ptr<CUsbDriver> driver = MakeBoxDriver(context.box, context.err);
  if (!driver) return exitcode::kUsage;
  // Clears any alarm left from before, so Alarmed reflects only this command.
  console.ResetAlarm();
  // Standard output carries the pattern or the JSON object: the lines go
  // elsewhere.
  if (o.json)
    console.SendLinesTo(nullptr);
  else if (o.verb == "read" && o.pattern == "-")
    console.SendLinesTo(&context.err);
  Outcome outcome;
  int status = exitcode::kOk;
  {
    // This session is destroyed at the end of the block, which drops the hardware and the link
    // before the status is settled and the JSON is printed.
    CBoxSession box;
    if (!box.Connect(std::move(driver))) {
      context.err << CBoxSession::kNoBox;
      status = exitcode::kNoBox;
    } else {
      CDeviceDocument doc;
      if (!doc.Open(calvex::FromUtf8(o.device))) {
        status = exitcode::kFailed;
      } else {
        // Options that the device cannot take are a usage error.
        status = o.operation.Apply(doc) ? exitcode::kOk : exitcode::kUsage;
        // The range is stored even when a later step fails, so the JSON still reports it.
        static_cast<ChipRange&>(outcome) = RangeOf(doc);
        if (status == exitcode::kOk && !RangeFits(outcome, o.verb, context.err)) status = exitcode::kUsage;
        if (status == exitcode::kOk) status = Operate(o, outcome, console, context.out, context.err);
      }
      doc.Close();
    }
  }
  // A box failure overrides every other status, while an alarm only turns ok into failed.
  if (console.BoxFailed())
    status = exitcode::kNoBox;
  else if (status == exitcode::kOk && console.Alarmed())
    status = exitcode::kFailed;
  // Puts the lines back on standard output for whatever runs next.
  console.SendLinesTo(&context.out);
  if (o.json) PrintJson(o, outcome, status, console, context.out);
  return status;
}

void AddChip(CLI::App& app, const CliContext& context, Commands& commands, const char* verb, const char* help) {
  // Shared so that the command callback still holds the options after AddChip returns.
  auto o = std::make_shared<ChipOptions>();
  o->verb = verb;
  CLI::App* command = app.add_subcommand(verb, help);
  command->add_option("DEV.dev", o->device, "the device description")->required();
  const std::string name = verb;
  if (name == "read") {
    command->add_option("-o,--output", o->pattern, "the pattern file to write (.hex or .bin); - is standard output")
        ->required();
    command->add_flag("--whole", o->whole, "save the whole DUT buffer, not only the range");
  } else if (name != "pintest") {
    command->add_option("-i,--input", o->pattern, "the pattern file to write from (.hex or .bin); - is standard input")
        ->required();
    command->add_flag("--pad", o->pad, "fill the rest of a range longer than the image with all ones");
  }
  if (name == "write") command->add_flag("--no-verify", o->noVerify, "do not verify after writing");
  if (name != "pintest") AddFormatOption(*command, o->format, "the file's format, when its name does not tell");
  o->operation.AddTo(*command, false);
  command->add_flag("--json", o->json, "print one JSON object: result, counts, differences, failing pins, log");
  commands.emplace_back(command, [o, &context] { return RunChip(*o, context); });
}

}  // namespace

void AddChipCommands(CLI::App& app, const CliContext& context, Commands& commands) {
  AddChip(app, context, commands, "read", "read the chip into a pattern file (the operation's range)");
  AddChip(app, context, commands, "write", "write a pattern file into the chip, then verify it");
  AddChip(app, context, commands, "verify", "compare the chip with a pattern file");
  AddChip(app, context, commands, "pintest", "test the contact of the socket's pins");
}
