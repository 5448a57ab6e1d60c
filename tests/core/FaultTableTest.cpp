// Every device function of every handler, the protection commands and the
// firmware update, each against every fault the simulated box injects. The
// test prints the table of outcomes; in each cell a failure is reported, a
// success moved the data, the socket ends unpowered and idle, and the DUT
// buffer holds nothing the chip did not send.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../../handlers/thermal/SensorApiPort.h"
#include "../../handlers/thermal/SensorBox.h"
#include "../../handlers/thermal/ThermalProtocol.h"
#include "../../handlers/thermal/WriteProtection.h"
#include "HandlerFixture.h"
#include "box/FirmwareUpdate.h"
#include "cli/Cli.h"
#include "cli/ConsoleWindow.h"

namespace {

using Words = std::vector<std::uint32_t>;
using Bytes = std::vector<std::uint8_t>;

/// Faults that the box meets once the device is open: set on the driver, or
/// for the lasting unplug in the box settings at the transfer it meets.
enum class Live { None, Silent, Short1, Short3, GoneFirst, GoneMiddle, GoneLast, UnplugMiddle };

/// Transfers of a pass without a fault: those that open the device and
/// those of the function itself.
struct Transfers {
  std::size_t opening = 0;
  std::size_t pass = 0;
};

struct Fault {
  const char* label;
  /// Box settings: "@F", "@M" and "@L" stand for the first, the middle and the
  /// last address of the operation.
  std::string settings;
  Live live;
  /// Whom the fault has to be told to: a fault of the box or its link to
  /// everyone; failing pins to every device function, which all test the
  /// pins first; a chip's fault only where a function meets it, which the
  /// data it moved shows.
  enum class Tell { Always, DeviceFunctions, WhenMet } tell;
};

using Tell = Fault::Tell;
const Fault kFaults[] = {
    {"no box", "no-box", Live::None, Tell::Always},
    {"silent", "", Live::Silent, Tell::Always},
    {"short 1", "", Live::Short1, Tell::Always},
    {"short 3", "", Live::Short3, Tell::Always},
    {"gone 1st", "", Live::GoneFirst, Tell::Always},
    {"gone mid", "", Live::GoneMiddle, Tell::Always},
    {"gone last", "", Live::GoneLast, Tell::Always},
    {"unplug mid", "", Live::UnplugMiddle, Tell::Always},
    {"nack 1st", "nack=@F", Live::None, Tell::WhenMet},
    {"nack mid", "nack=@M", Live::None, Tell::WhenMet},
    {"nack last", "nack=@L", Live::None, Tell::WhenMet},
    {"twc", "twc-timeout=@M", Live::None, Tell::WhenMet},
    {"pins", "fail-pins=0x01", Live::None, Tell::DeviceFunctions},
    // Flash block 13 and the first byte of the firmware's area, which the
    // image changes.
    {"no erase", "refuse-erase=13", Live::None, Tell::WhenMet},
    {"no write", "refuse-write=13", Live::None, Tell::WhenMet},
    {"stuck", "stuck=6496", Live::None, Tell::WhenMet},
};

enum class Kind { Read, Write, Verify, PinTest, Protect, Firmware };

struct Function {
  const char* label;
  const char* part;  ///< sample description, and chip of the simulated box
  const char* chip;
  int bank;  ///< -1: the part has no banks
  Kind kind;
  std::u16string name;  ///< device function, or the protect command's log text
  std::uint32_t memoryBytes;
};

std::vector<Function> Functions() {
  std::vector<Function> rows;
  struct Part {
    const char* label;
    const char* part;
    const char* chip;
    int bank;
    std::uint32_t bytes;
  };
  const Part parts[] = {{"twinline", "24C02", "24C02", -1, 256},
                        {"triline", "93C46-16", "93C46", -1, 128},
                        {"KT9120", "KT9120", "KT9120", -1, 256},
                        {"KT9140 b0", "KT9140", "KT9140", 0, 512},
                        {"KT9140 b1", "KT9140", "KT9140", 1, 512}};
  const std::pair<Kind, const char16_t*> kinds[] = {
      {Kind::Read, u"Read"}, {Kind::Write, u"Write"}, {Kind::Verify, u"Verify"}, {Kind::PinTest, u"Opens Shorts"}};
  for (const Part& p : parts) {
    for (const auto& [kind, name] : kinds) rows.push_back({p.label, p.part, p.chip, p.bank, kind, name, p.bytes});
  }
  rows.push_back({"KT9120", "KT9120", "KT9120", -1, Kind::Protect, u"Setting the RSWP", 256});
  rows.push_back({"KT9120", "KT9120", "KT9120", -1, Kind::Protect, u"Clearing the RSWP", 256});
  rows.push_back({"KT9120", "KT9120", "KT9120", -1, Kind::Protect, u"Setting the PSWP", 256});
  rows.push_back({"KT9140", "KT9140", "KT9140", -1, Kind::Protect, u"Setting the SWP for block 2", 512});
  rows.push_back({"KT9140", "KT9140", "KT9140", -1, Kind::Protect, u"Clearing all SWPs", 512});
  rows.push_back({"box", "", "", -1, Kind::Firmware, u"Firmware update", 0});
  return rows;
}

/// The plug-in's sensor port without the waits for the chip.
class InstantSensorPort : public CSensorApiPort {
 public:
  void Pause(int) override {}
};

/// What one run left behind.
struct Result {
  bool reported = false;   ///< an "ERROR" line or a message box
  bool succeeded = false;  ///< the function's line of success
  std::u16string outcome;  ///< the first error, else the last line
  Words dut;
  Bytes chip;
  std::vector<std::uint8_t> flags;
  Transfers transfers;
  bool hasBox = false;
  std::uint16_t vcc = 0;
  std::array<std::uint8_t, 5> pins{};
};

class FaultTableTest : public HandlerTest {
 protected:
  // A device closes only in a program with a main window.
  FaultTableTest() { Host().AttachMainWindow(&window); }
  ~FaultTableTest() override {
    doc.Close();
    Host().AttachMainWindow(nullptr);
  }

  CConsoleWindow window;
  std::size_t openingRequests_ = 0;

  static std::string Settings(const Fault& fault, std::uint32_t size) {
    std::string s = fault.settings;
    const std::pair<const char*, std::uint32_t> marks[] = {{"@F", 0}, {"@M", size / 2}, {"@L", size - 1}};
    for (const auto& [mark, address] : marks) {
      if (const auto at = s.find(mark); at != std::string::npos) s.replace(at, 2, std::to_string(address));
    }
    return s;
  }

  /// Opens the part over a box with these settings, its chip filled with a
  /// pattern, and the DUT buffer set as the function needs it.
  void Prepare(const Function& f, const std::string& settings, const Words& dut) {
    std::string sim = f.kind == Kind::Firmware ? std::string() : std::string("chip=") + f.chip;
    if (!settings.empty()) sim += (sim.empty() ? "" : ",") + settings;
    Attach(sim);
    if (f.kind != Kind::Firmware) {
      Host().SetHardware(std::make_unique<CHardware>(*link));
      ASSERT_TRUE(doc.Open(calvex::FromUtf8(std::string(CALVEX_SOURCE_DIR) + "/Devices/" + f.part + ".dev")));
      if (f.bank >= 0) Set(u"Bank", f.bank);
    }
    if (box && box->Chip() && box->Chip()->Memory()) {
      Bytes& memory = *box->Chip()->Memory();
      for (std::uint32_t i = 0; i < f.memoryBytes && i < memory.size(); ++i) memory[i] = (i * 7 + 3) & 0xFF;
    }
    CBuffer& buffer = Host().DutBuffer();
    for (std::uint32_t i = 0; i < buffer.Size() && i < dut.size(); ++i) {
      buffer.Write(i, dut[i]);
      buffer.WriteFlag(i, 0);
    }
    user.lines.clear();
    user.messages.clear();
    if (box) {
      openingRequests_ = box->Requests().size();
      box->ClearRequests();
    }
  }

  void Inject(Live live, std::size_t transfers) {
    switch (live) {
      case Live::None:
      case Live::UnplugMiddle: break;
      case Live::Silent: driver->SetSilent(true); break;
      case Live::Short1: driver->SetShortBy(1); break;
      case Live::Short3: driver->SetShortBy(3); break;
      case Live::GoneFirst: driver->FailTransferWithInvalidHandle(1); break;
      case Live::GoneMiddle: driver->FailTransferWithInvalidHandle(static_cast<unsigned>(transfers / 2)); break;
      case Live::GoneLast: driver->FailTransferWithInvalidHandle(static_cast<unsigned>(transfers)); break;
    }
  }

  /// Runs the function; success is its own line of success.
  bool Execute(const Function& f) {
    switch (f.kind) {
      case Kind::Read:
      case Kind::Write: Run(f.name); return Logged(u"Done.");
      case Kind::Verify:
        Run(f.name);
        return std::any_of(user.lines.begin(), user.lines.end(),
                           [](const std::u16string& l) { return l.starts_with(u"Done with"); });
      case Kind::PinTest: Run(f.name); return Logged(u"Opens Shorts succeeded");
      case Kind::Protect: {
        InstantSensorPort port;
        CSensorBox sensorBox(port, thermal::kDeviceTypeCode);
        const bool banked = std::string(f.part) == "KT9140";
        CWriteProtection protection(sensorBox, banked ? thermal::kKT9140 : thermal::kKT9120, 16);
        const std::map<std::u16string, std::function<void()>> commands = {
            {u"Setting the RSWP", [&] { protection.SetRswp(); }},
            {u"Clearing the RSWP", [&] { protection.ClearRswp(); }},
            {u"Setting the PSWP", [&] { protection.SetPswp(); }},
            {u"Setting the SWP for block 2", [&] { protection.SetSwp(2); }},
            {u"Clearing all SWPs", [&] { protection.ClearAllSwp(); }},
        };
        commands.at(f.name)();
        return Logged(f.name + u" ... Done");
      }
      case Kind::Firmware: {
        CFirmwareUpdate update;
        if (update.Load(calvex::FromUtf8(CALVEX_FIXTURES "/firmware/Firmware-5.079.s19")) != 1) return false;
        const bool done = update.Erase(link) == 0 && update.Write(link) == 0 && update.Verify(link) == 0;
        if (!done || !box) return done;
        for (int b = 0; b < CFirmwareUpdate::kBlocks; ++b) {
          for (std::uint32_t a = 0; update.BlockUsed(b) && a < CFirmwareUpdate::kBlockSize; ++a) {
            const std::uint32_t address = b * CFirmwareUpdate::kBlockSize + a;
            if (CFirmwareUpdate::kAreaStart <= address && address <= CFirmwareUpdate::kAreaEnd &&
                box->Flash()[address] != update.ImageByte(address))
              return false;
          }
        }
        return true;
      }
    }
    return false;
  }

  /// calvex-cli's exit status for the cell, or none where the fault cannot
  /// be set up from its command line: a fault the box meets only once the
  /// device is open, or a function without a command.
  std::optional<int> RunCli(const Function& f, const Fault& fault, const Transfers& transfers) {
    std::string sim = "--box=sim:";
    if (f.kind != Kind::Firmware) {
      if (fault.live != Live::None || f.kind == Kind::Protect) return std::nullopt;
      sim += std::string("chip=") + f.chip + ",";
    }
    const std::pair<Live, std::string> live[] = {
        {Live::Silent, "silent"},
        {Live::Short1, "short=1"},
        {Live::Short3, "short=3"},
        {Live::GoneFirst, "invalid-handle=1"},
        {Live::GoneMiddle, "invalid-handle=" + std::to_string(transfers.pass / 2)},
        {Live::GoneLast, "invalid-handle=" + std::to_string(transfers.pass)},
        {Live::UnplugMiddle, Unplug(transfers)},
    };
    for (const auto& [kind, setting] : live) {
      if (kind == fault.live) sim += setting + ",";
    }
    sim += Settings(fault, OperationWords(f));
    std::vector<std::string> args = {sim};
    const std::string file = (dir / "cli.bin").string();
    const std::string device = std::string(CALVEX_SOURCE_DIR) + "/Devices/" + f.part + ".dev";
    // A blank chip and a blank file agree.
    std::ofstream(file, std::ios::binary) << std::string(f.memoryBytes, '\xFF');
    switch (f.kind) {
      case Kind::Read: args.insert(args.end(), {"read", device, "-o", file}); break;
      // The write alone, as the device function runs it: no read-back after it.
      case Kind::Write: args.insert(args.end(), {"write", device, "-i", file, "--no-verify"}); break;
      case Kind::Verify: args.insert(args.end(), {"verify", device, "-i", file}); break;
      case Kind::PinTest: args.insert(args.end(), {"pintest", device}); break;
      case Kind::Firmware:
        args.insert(args.end(), {"box", "flash", CALVEX_FIXTURES "/firmware/Firmware-5.079.s19"});
        break;
      case Kind::Protect: return std::nullopt;
    }
    if (f.bank >= 0) args.insert(args.end(), {"--bank", std::to_string(f.bank)});
    std::ostringstream out, err;
    return ::RunCli(args, out, err);
  }

  static std::uint32_t OperationWords(const Function& f) { return f.memoryBytes == 128 ? 64 : 256; }
  /// The box unplugged for good halfway through the function's transfers.
  static std::string Unplug(const Transfers& t) { return "unplug=" + std::to_string(t.opening + t.pass / 2); }

  Result RunCell(const Function& f, const Fault& fault, const Words& dut, const Transfers& transfers) {
    Result r;
    std::string settings = Settings(fault, OperationWords(f));
    if (fault.live == Live::UnplugMiddle) settings = Unplug(transfers);
    Prepare(f, settings, dut);
    if (HasFatalFailure()) return r;
    Inject(fault.live, transfers.pass);
    r.succeeded = Execute(f);
    driver->SetSilent(false);
    driver->SetShortBy(0);
    driver->FailTransferWithInvalidHandle(0);
    for (const std::u16string& line : user.lines) {
      if (line.starts_with(u"ERROR") && !r.reported) r.outcome = line;
      r.reported = r.reported || line.starts_with(u"ERROR");
    }
    if (!user.messages.empty()) {
      if (!r.reported) r.outcome = user.messages.front().text;
      r.reported = true;
    }
    if (r.outcome.empty() && !user.lines.empty()) r.outcome = user.lines.back();
    const CBuffer& buffer = Host().DutBuffer();
    for (std::uint32_t i = 0; i < buffer.Size(); ++i) {
      r.dut.push_back(buffer.Read(i));
      r.flags.push_back(buffer.ReadFlag(i));
    }
    if (box) {
      r.hasBox = true;
      r.transfers = {2 * openingRequests_, 2 * box->Requests().size()};
      r.vcc = box->VccCode();
      r.pins = box->PinConfig();
      if (box->Chip() && box->Chip()->Memory()) r.chip = *box->Chip()->Memory();
    }
    doc.Close();
    return r;
  }
};

std::string Narrow(const std::u16string& text) { return calvex::ToUtf8(text); }

TEST_F(FaultTableTest, EveryFunctionAgainstEveryFault) {
  std::string table;
  for (const Function& f : Functions()) {
    SCOPED_TRACE(std::string(f.label) + " " + Narrow(f.name));
    // The DUT buffer before each kind of pass: a pattern unlike the chip's for
    // a read (and for what writes nothing), another for a write, what the
    // chip holds with one word changed for a verify.
    Words before(512), written(512);
    for (std::uint32_t i = 0; i < 512; ++i) {
      before[i] = (i * 13 + 1) & 0xFF;
      written[i] = (i * 5 + 9) & 0xFF;
    }
    Words dut = f.kind == Kind::Write ? written : before;
    // The same pass without a fault: what the chip holds, what a good write
    // leaves in it, the flags of a good verify, how many transfers it takes.
    const Function reader = {f.label, f.part, f.chip, f.bank, Kind::Read, u"Read", f.memoryBytes};
    const Fault none = {"none", "", Live::None, Tell::WhenMet};
    const Words truth = f.kind == Kind::Firmware ? Words() : RunCell(reader, none, before, {}).dut;
    if (f.kind == Kind::Verify) {
      dut = truth;
      dut[1] ^= 1;
    }
    const Result clean = RunCell(f, none, dut, {});
    ASSERT_TRUE(clean.succeeded && !clean.reported) << Narrow(clean.outcome);
    const Transfers& transfers = clean.transfers;

    table += std::string(f.label) + " / " + Narrow(f.name) + "\n";
    for (const Fault& fault : kFaults) {
      SCOPED_TRACE(fault.label);
      const std::string cell =
          "    " + std::string(fault.label) + std::string(12 - std::string(fault.label).size(), ' ');
      const Result r = RunCell(f, fault, dut, transfers);
      if (HasFatalFailure()) return;
      table += cell + "-> " + (r.succeeded ? "done" : "failed") + (r.reported ? ", told: " : ": ") + Narrow(r.outcome) +
               "\n";
      // The user always learns how it ended, and a failure is never success.
      EXPECT_TRUE(r.succeeded || r.reported) << "neither done nor an error";
      if (fault.tell == Tell::Always || (fault.tell == Tell::DeviceFunctions && f.kind != Kind::Firmware)) {
        EXPECT_TRUE(r.reported) << "a fault of the box went untold";
      }
      if (f.kind == Kind::PinTest && r.succeeded) {
        // No data shows a pin test's success: it stands only without an error.
        EXPECT_FALSE(r.reported) << "the pin test told both success and an error";
      }
      if (r.succeeded) {
        // Done means the data moved as in the pass without a fault.
        EXPECT_EQ(r.dut, clean.dut) << "the DUT buffer differs from a good pass";
        EXPECT_EQ(r.flags, clean.flags);
        if (f.kind == Kind::Write || f.kind == Kind::Protect) {
          EXPECT_EQ(r.chip, clean.chip) << "the chip differs from a good pass";
        }
      }
      // The DUT buffer holds what it held or what the chip sent.
      for (std::size_t i = 0; i < r.dut.size() && i < dut.size(); ++i) {
        const bool fromChip = f.kind == Kind::Read && i < truth.size() && r.dut[i] == truth[i];
        if (r.dut[i] != dut[i] && !fromChip) {
          ADD_FAILURE() << "word " << i << " holds " << r.dut[i] << ", which the chip never sent";
          break;
        }
      }
      // calvex-cli fails exactly where the user was told of a failure.
      if (const std::optional<int> status = RunCli(f, fault, transfers)) {
        EXPECT_EQ(*status != 0, r.reported) << "calvex-cli exits " << *status;
        table.back() = ' ';
        table += "(calvex-cli " + std::to_string(*status) + ")\n";
      }
      if (r.hasBox) {
        EXPECT_EQ(r.vcc, 0) << "the socket stays powered";
        // A box that lost its cable is back at its power-on configuration.
        const std::array<std::uint8_t, 5> idle =
            fault.live == Live::UnplugMiddle ? std::array<std::uint8_t, 5>{} : clean.pins;
        EXPECT_EQ(r.pins, idle) << "the socket is not in its idle pin configuration";
      }
    }
  }
  std::printf("%s", table.c_str());
}

}  // namespace
