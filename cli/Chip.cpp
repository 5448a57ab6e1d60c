#include "cli/Chip.h"

#include <optional>
#include <ostream>

#include "app/host/DeviceHandlers.h"
#include "app/text/Format.h"
#include "app/host/Host.h"
#include "cli/Box.h"
#include "cli/BoxSession.h"
#include "cli/ConsoleUser.h"
#include "cli/OperationOptions.h"
#include "cli/PatternCommand.h"
#include "device/DeviceDocument.h"
#include "patterns/BufferOperations.h"
#include "patterns/PatternDocument.h"

namespace {

struct ChipArgs {
  std::string device;
  std::string pattern;
  bool verify = false;
  OperationValues values;
};

// The verbs, the pattern option each needs, and whether --verify applies.
struct Verb {
  const char* name;
  const char* patternFlag;
  bool takesVerify;
};
const Verb kVerbs[] = {
    {"read", "-o", false}, {"write", "-i", true}, {"verify", "-i", false}, {"pintest", nullptr, false}};

std::optional<std::string> Parse(const Verb& verb, const std::vector<std::string>& args, ChipArgs& parsed) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (verb.patternFlag && a == verb.patternFlag) {
      if (i + 1 >= args.size()) return a + " needs a file";
      parsed.pattern = args[++i];
    } else if (verb.takesVerify && a == "--verify") {
      parsed.verify = true;
    } else if (a.starts_with("-")) {
      if (auto problem = TakeOperationOption(args, i, false, parsed.values)) return problem;
    } else if (parsed.device.empty()) {
      parsed.device = a;
    } else {
      return "more than one device given";
    }
  }
  if (parsed.device.empty()) return std::string("no device description given");
  if (verb.patternFlag && parsed.pattern.empty())
    return std::string("no pattern file given (") + verb.patternFlag + " FILE)";
  if (verb.patternFlag && !KindOfName(parsed.pattern))
    return "cannot tell the format of '" + parsed.pattern + "': name it .hex or .bin";
  return std::nullopt;
}

bool RunFunction(const char16_t* name, std::ostream& err) {
  const CDeviceFunction* function = Host().Handlers().FindFunction(name);
  if (!function) {
    err << "calvex-cli: the device has no function '" << calvex::ToUtf8(name) << "'\n";
    return false;
  }
  CDeviceHandlers::Invoke(*function);
  return true;
}

// Words that the last verify marked as different, over the operation's range.
std::uint32_t FlaggedWords(const CDeviceDocument& doc) {
  const CBuffer& dut = Host().DutBuffer();
  const auto setting = [&](const char16_t* name) {
    const CObjProperty* p = doc.Properties().Find(name);
    return p ? static_cast<std::uint32_t>(p->value.Int()) : 0u;
  };
  const std::uint32_t first = setting(u"DeviceBufferStartAddress");
  const std::uint32_t size = setting(u"DeviceSize");
  std::uint32_t count = 0;
  for (std::uint32_t i = first; i < dut.Size() && i - first < size; ++i) count += dut.ReadFlag(i) != 0;
  return count;
}

// The steps after the device opened; false when one could not run.
bool Operate(const std::string& verb, const ChipArgs& a, const CDeviceDocument& doc, const CConsoleUser& console,
             std::ostream& err, std::uint32_t& differences) {
  if (verb == "pintest") return RunFunction(u"Opens Shorts", err);
  const CPatternDocument::Kind kind = *KindOfName(a.pattern);
  CPatternDocument pattern(kind);
  const std::u16string path = calvex::FromUtf8(a.pattern);
  bool ran = true;
  if (verb == "read") {
    // A read that reported a failure leaves an existing file alone.
    ran = RunFunction(u"Read", err) && !console.Alarmed() && pattern.New(u"Pattern1") && bufferops::CopyToPattern() &&
          pattern.Save(path);
  } else {
    ran = pattern.Open(path) && pattern.ReadToEnd() && bufferops::CopyFromPattern();
    if (ran && verb == "write") ran = RunFunction(u"Write", err);
    if (ran && (verb == "verify" || a.verify)) {
      ran = RunFunction(u"Verify", err);
      differences = FlaggedWords(doc);
    }
  }
  if (pattern.IsOpen()) pattern.Close();
  return ran;
}

}  // namespace

int ChipCommand(const std::string& verb, const std::vector<std::string>& args, const std::string& boxOption,
                CConsoleUser& console, std::ostream& err) {
  const Verb* found = nullptr;
  for (const Verb& v : kVerbs) {
    if (verb == v.name) found = &v;
  }
  ChipArgs parsed;
  const std::optional<std::string> problem = found ? Parse(*found, args, parsed) : std::string("unknown command");
  if (problem) {
    err << "calvex-cli " << verb << ": " << *problem << '\n' << ChipUsage();
    return 2;
  }
  std::unique_ptr<CUsbDriver> driver = MakeBoxDriver(boxOption, err);
  if (!driver) return 2;
  console.ResetAlarm();
  CBoxSession box;
  if (!box.Connect(std::move(driver))) return 1;
  CDeviceDocument doc;
  if (!doc.Open(calvex::FromUtf8(parsed.device))) return 1;
  bool ok = ApplyOperationOptions(parsed.values, doc);
  std::uint32_t differences = 0;
  if (ok) ok = Operate(verb, parsed, doc, console, err, differences);
  doc.Close();
  return ok && differences == 0 && !console.Alarmed() ? 0 : 1;
}

const char* ChipUsage() {
  return "  read DEV.dev -o OUT.hex|OUT.bin      read the chip into a pattern file\n"
         "  write DEV.dev -i IN.hex|IN.bin [--verify]\n"
         "                                       write a pattern file into the chip\n"
         "  verify DEV.dev -i IN.hex|IN.bin      compare the chip with a pattern file\n"
         "  pintest DEV.dev                      test the contact of the socket's pins\n"
         "    with --start N, --size N, --buffer-start N, --bank N (operation settings)\n";
}
