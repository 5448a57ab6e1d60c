#include "cli/Chip.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "../handlers/common/BusHandler.h"
#include "app/host/DeviceHandlers.h"
#include "app/host/Host.h"
#include "app/text/Format.h"
#include "boxsim/BoxDriverChoice.h"
#include "cli/BoxSession.h"
#include "cli/ConsoleUser.h"
#include "cli/OperationOptions.h"
#include "cli/PatternCommand.h"
#include "device/DeviceDocument.h"
#include "device/Observer.h"
#include "patterns/BufferOperations.h"
#include "patterns/PatternDocument.h"

namespace {

using Kind = CPatternDocument::Kind;

struct ChipOptions {
  std::string verb;
  std::string device;
  std::string pattern;
  std::optional<Kind> format;
  bool noVerify = false;
  bool whole = false;
  bool pad = false;
  bool json = false;
  COperationOptions operation;
};

// What the command found, for --json.
struct Outcome {
  std::uint32_t start = 0;
  std::uint32_t size = 0;
  std::uint32_t bufferStart = 0;
  struct Difference {
    std::uint32_t address;
    std::uint32_t expected;
    std::optional<std::uint32_t> found;
  };
  std::vector<Difference> differences;
};

// The highest pattern word a file filled, as the pattern buffer tells it.
class CExtent : public CObserver {
 public:
  void Update(CObservable*, int hint, void* data) override {
    if (hint == 3) words = 0;
    if (hint == 1 && data) words = std::max(words, *static_cast<const std::int32_t*>(data) + 1u);
  }
  std::uint32_t words = 0;
};

bool RunFunction(const char16_t* name, std::ostream& err) {
  const CDeviceFunction* function = Host().Handlers().FindFunction(name);
  if (!function) {
    err << "calvex-cli: the device has no function '" << calvex::ToUtf8(name) << "'\n";
    return false;
  }
  CDeviceHandlers::Invoke(*function);
  return true;
}

std::uint32_t Setting(const CDeviceDocument& doc, const char16_t* name) {
  const CObjProperty* p = doc.Properties().Find(name);
  return p ? static_cast<std::uint32_t>(p->value.Int()) : 0u;
}

// The file's words into the DUT buffer: an image of the whole memory word
// for word, else the range's words from the buffer start on. An image shorter
// than the range needs --pad (the rest is all ones, as an erased chip reads).
int PlaceImage(std::uint32_t extent, const ChipOptions& o, const Outcome& range, std::uint32_t memory,
               std::ostream& err) {
  CBuffer& dut = Host().DutBuffer();
  const CBuffer& pattern = Host().PatternBuffer();
  if (extent == memory && range.size != memory) {
    return bufferops::CopyFromPattern() ? exitcode::kOk : exitcode::kFailed;
  }
  if (extent > range.size) {
    err << "calvex-cli " << o.verb << ": the image holds " << extent << " words, more than the range of " << range.size
        << " words and not the whole memory of " << memory << "\n";
    return exitcode::kUsage;
  }
  if (extent < range.size && !o.pad) {
    err << "calvex-cli " << o.verb << ": the image holds " << extent << " words, the range " << range.size
        << ": give --pad to fill the rest with all ones\n";
    return exitcode::kUsage;
  }
  for (std::uint32_t i = 0; i < range.size; ++i)
    dut.Write(range.bufferStart + i, i < extent ? pattern.Read(i) : dut.Mask());
  return exitcode::kOk;
}

int LoadImage(const ChipOptions& o, Kind kind, const Outcome& range, std::uint32_t memory, std::ostream& err) {
  CPatternDocument pattern(kind);
  CExtent extent;
  Attach(extent, Host().PatternBuffer());
  bool opened = false;
  if (o.pattern == "-") {
    CInputFile in;
    in.Attach(STDIN_FILENO);
    opened = pattern.Open(u"-", in);
  } else {
    opened = pattern.Open(calvex::FromUtf8(o.pattern));
  }
  Detach(Host().PatternBuffer(), extent);
  int status = opened && pattern.ReadToEnd() ? PlaceImage(extent.words, o, range, memory, err) : exitcode::kFailed;
  if (pattern.IsOpen()) pattern.Close();
  return status;
}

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
    out.flush();
    stdOut.Attach(STDOUT_FILENO);
    saved = CPatternDocument::SavePattern(kind, u"-", &stdOut);
  } else {
    saved = pattern.Save(calvex::FromUtf8(o.pattern));
  }
  pattern.Close();
  return saved;
}

// The flagged words of the range: the image's value, and what the chip holds
// there, read back once.
void CollectDifferences(Outcome& outcome, std::ostream& err) {
  CBuffer& dut = Host().DutBuffer();
  std::vector<std::uint32_t> flagged;
  for (std::uint32_t i = 0; i < outcome.size && outcome.bufferStart + i < dut.Size(); ++i) {
    if (dut.ReadFlag(outcome.bufferStart + i)) flagged.push_back(i);
  }
  if (flagged.empty()) return;
  std::vector<std::uint32_t> expected(outcome.size);
  for (std::uint32_t i = 0; i < outcome.size; ++i) expected[i] = dut.Read(outcome.bufferStart + i);
  const bool read = RunFunction(u"Read", err);
  for (const std::uint32_t i : flagged) {
    std::optional<std::uint32_t> found;
    if (read) found = dut.Read(outcome.bufferStart + i);
    outcome.differences.push_back({outcome.start + i, expected[i], found});
  }
}

int Operate(const ChipOptions& o, const CDeviceDocument& doc, Outcome& outcome, CConsoleUser& console,
            std::ostream& out, std::ostream& err) {
  if (o.verb == "pintest") return RunFunction(u"Opens Shorts", err) ? exitcode::kOk : exitcode::kFailed;
  const Kind kind = o.format ? *o.format : *KindOfName(o.pattern);
  const std::uint32_t memory = Setting(doc, u"MemorySize");
  if (o.verb == "read") {
    // A read that reported a failure leaves an existing file alone.
    if (!RunFunction(u"Read", err) || console.Alarmed()) return exitcode::kFailed;
    return SaveRange(o, kind, outcome, out) ? exitcode::kOk : exitcode::kFailed;
  }
  if (const int status = LoadImage(o, kind, outcome, memory, err)) return status;
  if (o.verb == "write" && (!RunFunction(u"Write", err) || console.Alarmed())) return exitcode::kFailed;
  if (o.verb == "write" && o.noVerify) return exitcode::kOk;
  if (!RunFunction(u"Verify", err)) return exitcode::kFailed;
  const CBuffer& dut = Host().DutBuffer();
  bool differs = false;
  for (std::uint32_t i = 0; i < outcome.size && outcome.bufferStart + i < dut.Size(); ++i)
    differs = differs || dut.ReadFlag(outcome.bufferStart + i) != 0;
  if (differs && o.json) CollectDifferences(outcome, err);
  return differs ? exitcode::kFailed : exitcode::kOk;
}

// The pins the pin-test line names; "all" for every tested pin.
std::vector<std::string> FailingPins(const std::vector<std::u16string>& lines) {
  std::vector<std::string> pins;
  const std::u16string all = calvex::FromUtf8(bus::kPinsFailAll);
  const std::u16string on = calvex::FromUtf8(bus::kPinsFailOn);
  for (const std::u16string& line : lines) {
    if (line == all) pins.push_back("all");
    if (!line.starts_with(on)) continue;
    std::string rest = calvex::ToUtf8(line.substr(on.size()));
    for (std::size_t at = 0; (at = rest.find_first_not_of(' ', at)) != std::string::npos;) {
      const std::size_t end = rest.find(' ', at);
      pins.push_back(rest.substr(at, end - at));
      at = end;
    }
  }
  return pins;
}

void PrintJson(const ChipOptions& o, const Outcome& outcome, int status, const CConsoleUser& console,
               std::ostream& out) {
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
    CBoxSession box;
    if (!box.Connect(std::move(driver))) {
      context.err << CBoxSession::kNoBox;
      status = exitcode::kNoBox;
    } else {
      CDeviceDocument doc;
      if (!doc.Open(calvex::FromUtf8(o.device))) {
        status = exitcode::kFailed;
      } else {
        status = o.operation.Apply(doc) ? exitcode::kOk : exitcode::kUsage;
        outcome.start = Setting(doc, u"DeviceStartAddress");
        outcome.size = Setting(doc, u"DeviceSize");
        outcome.bufferStart = Setting(doc, u"DeviceBufferStartAddress");
        if (status == exitcode::kOk) status = Operate(o, doc, outcome, console, context.out, context.err);
      }
      doc.Close();
    }
  }
  if (console.BoxFailed())
    status = exitcode::kNoBox;
  else if (status == exitcode::kOk && console.Alarmed())
    status = exitcode::kFailed;
  console.SendLinesTo(&context.out);
  if (o.json) PrintJson(o, outcome, status, console, context.out);
  return status;
}

void AddChip(CLI::App& app, const CliContext& context, Commands& commands, const char* verb, const char* help) {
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
