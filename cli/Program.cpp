/*
 * Implements the program verb, a loop that writes one image into chip after chip. RunProgram
 * checks arguments, opens the report, box and device, applies the operation options, validates the
 * range and serial position, and loads the image into the DUT buffer; each failure skips the later
 * steps. CProductionLine copies that image once. For each chip it waits through the pin test,
 * rewrites the image with the current serial, runs Write and Verify, and appends a report line. A
 * SIGINT handler sets stopRequested, which the waits poll to end the loop between chips.
 */
#include "cli/Program.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "PinTest.h"
#include "app/host/Host.h"
#include "app/text/Format.h"
#include "box/BoxCommands.h"
#include "box/UsbLink.h"
#include "cli/BoxSession.h"
#include "cli/ChipSteps.h"
#include "cli/ConsoleUser.h"
#include "cli/OperationOptions.h"
#include "cli/PatternCommand.h"
#include "device/DeviceDocument.h"

namespace {

using Kind = CPatternDocument::Kind;

// Filled by CLI11 in AddProgram. serialOption tells whether --serial was given, since 0 is a valid
// first serial. A count of 0 means no limit.
struct ProgramOptions {
  std::string device;
  std::string image;
  std::optional<Kind> format;
  bool pad = false;
  unsigned count = 0;
  std::uint64_t serial = 0;
  CLI::Option* serialOption = nullptr;
  std::string serialAt = "0";
  unsigned serialBytes = 2;
  std::string serialFormat = "bin-le";
  bool serialBurn = false;
  std::string report;
  unsigned pollMs = 200;
  COperationOptions operation;
};

// Ctrl+C ends the line after the chip in hand.
volatile std::sig_atomic_t stopRequested = 0;
extern "C" void OnInterrupt(int) { stopRequested = 1; }

class CInterruptScope {
 public:
  // Clears a stop left by an earlier run and restores the previous SIGINT handler on leaving, so
  // Ctrl+C stops the loop only while the line runs.
  CInterruptScope() : previous_(std::signal(SIGINT, OnInterrupt)) { stopRequested = 0; }
  ~CInterruptScope() { std::signal(SIGINT, previous_); }
  CInterruptScope(const CInterruptScope&) = delete;
  CInterruptScope& operator=(const CInterruptScope&) = delete;

 private:
  void (*previous_)(int);
};

// The serial number as the bytes (one per word) that go into the image; none
// when it does not fit.
std::optional<std::vector<std::uint32_t>> SerialWords(std::uint64_t serial, unsigned bytes, const std::string& format) {
  // In the bin formats each word holds one byte of the serial: 0x1234 in 2 bytes gives {0x34,
  // 0x12} for bin-le and {0x12, 0x34} for bin-be. Bytes past the eighth are 0, and with fewer than
  // 8 bytes any set bit above them means the serial does not fit.
  std::vector<std::uint32_t> words(bytes);
  if (format == "bin-le" || format == "bin-be") {
    if (bytes < 8 && serial >> (8 * bytes) != 0) return std::nullopt;
    for (unsigned k = 0; k < bytes; ++k) {
      const std::uint32_t b = k < 8 ? static_cast<std::uint32_t>((serial >> (8 * k)) & 0xFF) : 0;
      words[format == "bin-le" ? k : bytes - 1 - k] = b;
    }
    return words;
  }
  // The ASCII formats write digit characters, padded with '0' on the left: serial 42 in 4 bytes as
  // ascii-dec becomes '0','0','4','2'. Any format but ascii-dec is written as upper-case hex; 17
  // chars hold 16 hex digits and the terminator.
  const std::string digits = format == "ascii-dec" ? std::to_string(serial) : [&] {
    char text[17];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(serial));
    return std::string(text);
  }();
  if (digits.size() > bytes) return std::nullopt;
  const std::string padded = std::string(bytes - digits.size(), '0') + digits;
  for (unsigned k = 0; k < bytes; ++k) words[k] = static_cast<unsigned char>(padded[k]);
  return words;
}

// The failing pins of the device's pin mask as the box reports them: all of
// them for an empty socket, or when the box did not answer.
std::uint8_t PinTest(std::uint8_t mask) {
  CUsbLink* link = Host().Link();
  if (!link || !link->OpenPipes()) return mask;
  boxframe::Request request = pintest::Request(mask);
  // The reply starts as the full mask, so an unanswered request reads as every pin failing; a
  // complete reply is masked so that bits outside the device's pins are ignored.
  std::uint8_t reply[pintest::kReplyLength] = {mask};
  bool complete = false;
  box::ReadBuffer(*link, request.data(), static_cast<int>(request.size()), reply, pintest::kReplyLength, &complete);
  link->ClosePipes();
  return complete ? static_cast<std::uint8_t>(reply[0] & mask) : mask;
}

// Current UTC time as date, 'T', hours:minutes:seconds and 'Z', for the report's time column.
std::string Now() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

struct ChipReport {
  std::string time;
  unsigned index = 0;
  std::optional<std::uint64_t> serial;
  bool good = false;
  std::uint32_t checksum = 0;
  std::uint32_t differences = 0;
  std::vector<std::string> failingPins;
};

class CReportFile {
 public:
  /// False when the file cannot be opened for appending.
  bool Open(const std::string& path) {
    if (path.empty()) return true;
    jsonLines_ = path.ends_with(".jsonl");
    // fresh means the file is missing or empty, and only then does a CSV report get its header
    // line; appending to an existing report adds none. A JSON Lines report never gets a header.
    const bool fresh = !std::ifstream(path).good() || std::ifstream(path, std::ios::ate).tellg() == 0;
    file_.open(path, std::ios::app);
    if (file_ && fresh && !jsonLines_) file_ << "time,chip,serial,result,checksum,differences,failing_pins\n";
    return static_cast<bool>(file_);
  }
  void Add(const ChipReport& r) {
    // Without --report the file never opens, and each line is dropped.
    if (!file_.is_open()) return;
    const std::string serial = r.serial ? std::to_string(*r.serial) : "";
    const std::string checksum = calvex::ToUtf8(calvex::Format(u"0x%08X", r.checksum));
    std::string pins;
    for (const std::string& p : r.failingPins) pins += (pins.empty() ? "" : " ") + p;
    if (jsonLines_) {
      nlohmann::ordered_json j;
      j["time"] = r.time;
      j["chip"] = r.index;
      j["serial"] = r.serial ? nlohmann::json(*r.serial) : nlohmann::json(nullptr);
      j["result"] = r.good ? "good" : "failed";
      j["checksum"] = checksum;
      j["differences"] = r.differences;
      j["failing_pins"] = r.failingPins;
      file_ << j.dump() << '\n';
    } else {
      file_ << r.time << ',' << r.index << ',' << serial << ',' << (r.good ? "good" : "failed") << ',' << checksum
            << ',' << r.differences << ',' << pins << '\n';
    }
    // Flushed per chip so each line is written out before the next chip is waited for.
    file_.flush();
  }

 private:
  std::ofstream file_;
  bool jsonLines_ = false;
};

class CProductionLine {
 public:
  /// serialIndex: the DUT buffer index of the serial number's first byte.
  CProductionLine(const ProgramOptions& o, const CliContext& context, const ChipRange& range, std::uint32_t serialIndex)
      : o_(o), context_(context), range_(range), serialIndex_(serialIndex) {}

  /// Runs the line over the image now in the DUT buffer; the exit status.
  int Run(CReportFile& report) {
    const CBuffer& dut = Host().DutBuffer();
    // The image is copied out of the DUT buffer once, because each serial write changes the buffer
    // and every chip must start from the unchanged image.
    for (std::uint32_t i = 0; i < range_.size; ++i) image_.push_back(dut.Read(range_.bufferStart + i));
    std::uint64_t serial = o_.serial;
    unsigned good = 0, failed = 0;
    for (unsigned index = 1; o_.count == 0 || index <= o_.count; ++index) {
      std::uint8_t failing = 0;
      if (!WaitUntil(true, failing)) break;
      ChipReport r;
      r.time = Now();
      r.index = index;
      // Some pins failing while others answer means the chip is present but not making good
      // contact, so it is not written and its result stays failed. The device's Opens Shorts
      // function runs, and the console lines it leaves name the failing pins for the report.
      if (failing != 0) {
        // The handler's own pin test names the pins.
        context_.console.ResetAlarm();
        RunFunction(u"Opens Shorts", context_.err);
        r.failingPins = FailingPins(context_.console.Lines());
      } else if (!Program(serial, r)) {
        context_.err << "calvex-cli program: serial " << serial << " does not fit " << o_.serialBytes << " bytes as "
                     << o_.serialFormat << "; the line stops\n";
        ++failed;
        break;
      }
      // The report names the serial a chip used up: a failed one keeps it
      // for the next chip unless told to burn it.
      if (r.serial && (r.good || o_.serialBurn))
        ++serial;
      else
        r.serial.reset();
      r.good ? ++good : ++failed;
      report.Add(r);
      context_.out << "Chip " << index << ": " << (r.good ? "good" : "failed");
      if (r.serial) context_.out << ", serial " << *r.serial;
      context_.out << '\n';
      if (!WaitUntil(false, failing)) break;
    }
    context_.out << "Programmed " << good + failed << " chips: " << good << " good, " << failed << " failed\n";
    return failed == 0 ? exitcode::kOk : exitcode::kFailed;
  }

 private:
  // Polls the pin test until a chip is in the socket (some pin answers) or
  // out of it (none does); false when the line is to stop.
  bool WaitUntil(bool present, std::uint8_t& failing) {
    // When present is true, the wait ends once failing differs from the mask, so at least one pin
    // answers. When present is false, it ends once every tested pin fails, which means the socket
    // is empty.
    const std::uint8_t mask = pintest::MaskToTest(Host().CurrentDevice()->Properties().IntOf(u"PinMask"));
    while (!stopRequested) {
      failing = PinTest(mask);
      if ((failing != mask) == present) return true;
      context_.pause(static_cast<int>(o_.pollMs));
    }
    return false;
  }

  // Writes and verifies one chip; false when the serial does not fit.
  bool Program(std::uint64_t serial, ChipReport& r) {
    CBuffer& dut = Host().DutBuffer();
    for (std::uint32_t i = 0; i < image_.size(); ++i) dut.Write(range_.bufferStart + i, image_[i]);
    // The serial bytes overwrite image words from serialIndex_ on; without --serial the chip gets
    // the plain image and no serial.
    if (o_.serialOption->count() > 0) {
      const auto words = SerialWords(serial, o_.serialBytes, o_.serialFormat);
      if (!words) return false;
      for (std::size_t k = 0; k < words->size(); ++k)
        dut.Write(serialIndex_ + static_cast<std::uint32_t>(k), (*words)[k]);
      r.serial = serial;
    }
    // The checksum is the sum of the words actually sent, serial included, wrapping at 32 bits.
    for (std::uint32_t i = 0; i < image_.size(); ++i) r.checksum += dut.Read(range_.bufferStart + i);
    context_.console.ResetAlarm();
    RunFunction(u"Write", context_.err);
    // Verify runs only when Write raised no alarm; the chip is good only with no alarm and no
    // flagged word in the range.
    if (!context_.console.Alarmed()) RunFunction(u"Verify", context_.err);
    r.differences = FlaggedWords(range_);
    r.good = !context_.console.Alarmed() && r.differences == 0;
    return true;
  }

  const ProgramOptions& o_;
  const CliContext& context_;
  ChipRange range_;
  std::uint32_t serialIndex_;
  std::vector<std::uint32_t> image_;
};

int RunProgram(const ProgramOptions& o, const CliContext& context) {
  const std::optional<Kind> kind = o.format ? o.format : KindOfName(o.image);
  if (!kind) {
    context.err << "calvex-cli program: cannot tell the format of '" << o.image << "': name it .hex or .bin\n";
    return exitcode::kUsage;
  }
  CReportFile report;
  if (!report.Open(o.report)) {
    context.err << "calvex-cli program: cannot write the report " << o.report << "\n";
    return exitcode::kFailed;
  }
  CBoxSession box;
  // A box is opened when one is named or the host has no link of its own; otherwise the line uses
  // the host's link.
  if (!context.box.empty() || !Host().Link()) {
    if (const int status = box.Open(context.box, context.err)) return status;
  }
  CDeviceDocument doc;
  if (!doc.Open(calvex::FromUtf8(o.device))) return exitcode::kFailed;
  // From here each check runs only while the status is still kOk, so the first refusal decides the
  // status.
  int status = o.operation.Apply(doc) ? exitcode::kOk : exitcode::kUsage;
  const ChipRange range = RangeOf(doc);
  if (status == exitcode::kOk && !RangeFits(range, "program", context.err)) status = exitcode::kUsage;
  std::int32_t serialAt = 0;
  ReadNumber(o.serialAt, serialAt);
  const auto at = static_cast<std::uint32_t>(serialAt);
  if (status == exitcode::kOk && o.serialOption->count() > 0 &&
      (at < range.start || std::uint64_t{at} + o.serialBytes > std::uint64_t{range.start} + range.size)) {
    context.err << "calvex-cli program: the serial number at " << at << " (" << o.serialBytes
                << " bytes) lies outside the range\n";
    status = exitcode::kUsage;
  }
  if (status == exitcode::kOk) status = LoadImage({o.image, *kind, o.pad, "program"}, range, context.err);
  if (status == exitcode::kOk) {
    const CInterruptScope interrupt;
    // The serial's buffer index is bufferStart plus its offset from range.start; it is used only
    // when --serial was given.
    CProductionLine line(o, context, range, range.bufferStart + (at - range.start));
    status = line.Run(report);
  }
  doc.Close();
  // A box failure seen by the console replaces any status except a usage error.
  return context.console.BoxFailed() && status != exitcode::kUsage ? exitcode::kNoBox : status;
}

}  // namespace

void AddProgram(CLI::App& app, const CliContext& context, Commands& commands) {
  // Shared so the registered lambda keeps the options alive until the command runs after parsing.
  auto o = std::make_shared<ProgramOptions>();
  CLI::App* command = app.add_subcommand(
      "program", "production line: write and verify chip after chip as they are put into the socket (Ctrl+C stops)");
  command->add_option("DEV.dev", o->device, "the device description")->required();
  command->add_option("-i,--input", o->image, "the image (.hex or .bin) every chip gets")->required();
  AddFormatOption(*command, o->format, "the image's format, when its name does not tell");
  command->add_flag("--pad", o->pad, "fill the rest of a range longer than the image with all ones");
  command->add_option("--count", o->count, "stop after N chips (default: until Ctrl+C)")->check(CLI::PositiveNumber);
  // Kept so the other serial options can require --serial, and so later code can tell whether it
  // was given.
  o->serialOption = command->add_option("--serial", o->serial, "the first serial number");
  command->add_option("--serial-at", o->serialAt, "chip address of the serial number")
      ->check(CLI::Validator(NumberProblem, ""))
      ->type_name("ADDRESS")
      ->needs(o->serialOption);
  command->add_option("--serial-bytes", o->serialBytes, "bytes of the serial number (default 2)")
      ->check(CLI::Range(1, 16))
      ->needs(o->serialOption);
  command->add_option("--serial-format", o->serialFormat, "how the serial is written (default bin-le)")
      ->check(CLI::IsMember({"bin-le", "bin-be", "ascii-dec", "ascii-hex"}))
      ->needs(o->serialOption);
  command->add_flag("--serial-burn", o->serialBurn, "a failed chip uses up its serial number too")
      ->needs(o->serialOption);
  command->add_option("--report", o->report, "append one line per chip to FILE.csv or FILE.jsonl")
      ->check([](const std::string& name) {
        return name.ends_with(".csv") || name.ends_with(".jsonl") ? std::string() : "name it .csv or .jsonl";
      });
  command->add_option("--poll-ms", o->pollMs, "pause between two pin tests while waiting (default 200)");
  o->operation.AddTo(*command, false);
  commands.emplace_back(command, [o, &context] { return RunProgram(*o, context); });
}
