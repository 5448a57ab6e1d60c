// The emulated thermal-sensor chips of the simulated box, driven with raw
// request frames: the memory banks, the software write protection commands
// and probes, and the sensor's registers and EVENT output.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "SimBoxFixture.h"
#include "boxsim/SimThermalChip.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Address-pin setting used by most steps; under it the clear command 0x66 is refused, while under
// kClearPins with the high voltage it is accepted.
constexpr std::uint8_t kPins = 0x74;
constexpr std::uint8_t kClearPins = 0x72;
// Default supply passed to Power; tests pass a supply of 0 to power the socket off, and the chip
// then refuses transfers.
constexpr std::uint16_t kVcc = 2704;

// One step of a protection sequence and the chip's answer.
struct Step {
  const char* name;
  // Selects the helper Run calls: Probe sends ProbeFrame, Command sends one zero data byte to the
  // address, and WriteArray stores 0x5A in the array.
  enum { Probe, Command, WriteArray } kind;
  std::uint8_t pins;
  bool highVoltage;
  // For WriteArray this is an offset in the currently selected bank; for Probe and Command it is a
  // bus address.
  std::uint8_t address;
  // Expected first reply byte: for Probe, 0 means acknowledged; for Command and WriteArray, 1
  // means the chip took the byte and 0 that it refused it.
  std::uint8_t reply;
};

// Drives the chip only through frames passed to Send, so the helpers below rely on Socket having
// powered the socket before Select or any transfer.
class ThermalSimTest : public SimFrameTest {
 protected:
  // Powers the socket with the given pins, high-voltage switch and supply; a bus other than 1
  // leaves the chip unreachable, as the wiring case shows.
  void Socket(std::uint8_t pins, bool highVoltage, std::uint16_t vcc = kVcc, std::uint8_t bus = 1) {
    Power({pins, bus, 1, static_cast<std::uint8_t>(highVoltage ? 1 : 0), 0}, vcc);
  }
  // ASSERT inside a void helper only returns from the helper, so the calling test keeps running
  // after a failed select.
  void Select(std::uint8_t address, std::uint8_t transfer) {
    ASSERT_EQ(Send(Frame(0x26, 2, 0, {2, address, transfer})), (Bytes{2, 0, 0}));
  }
  /// The address probe; its reply byte is 0 when the address was acknowledged.
  static Bytes ProbeFrame(std::uint8_t address) { return Frame(0x94, 0, 0, {address}); }
  /// A protection command: one data byte 0 at word address 0 to `address`.
  std::uint8_t Command(std::uint8_t address) {
    Select(address, 1);
    // at(0) throws on an empty reply, which gtest records as a failure of the test.
    return Send(Frame(0x25, 1, 0, {0})).at(0);
  }
  std::uint8_t WriteArray(std::uint32_t address, std::uint8_t value) {
    Select(0xA0, 16);
    return Send(Frame(0x25, 1, address, {value})).at(0);
  }
  // The reply carries a status byte before the n data bytes, so ReadArray(0x7F, 3) yields four
  // bytes.
  Bytes ReadArray(std::uint32_t address, std::uint8_t n) {
    Select(0xA0, 32);
    return Send(Frame(0x24, n, address));
  }
  /// Each step with the socket configured as it says; array writes store 0x5A.
  void Run(std::span<const Step> steps) {
    for (const Step& s : steps) {
      SCOPED_TRACE(s.name);
      Socket(s.pins, s.highVoltage);
      // No step expects 0xEE, so a kind that matches none of the branches below fails the check.
      std::uint8_t reply = 0xEE;
      if (s.kind == Step::Probe) reply = Send(ProbeFrame(s.address)).at(0);
      if (s.kind == Step::Command) reply = Command(s.address);
      if (s.kind == Step::WriteArray) reply = WriteArray(s.address, 0x5A);
      EXPECT_EQ(reply, s.reply);
    }
  }
  // dynamic_cast on a reference throws std::bad_cast if the box's chip is not a CSimThermalChip,
  // so call this only after Make with a thermal part.
  CSimThermalChip& Chip() { return dynamic_cast<CSimThermalChip&>(*box->Chip()); }
};

TEST_F(ThermalSimTest, OneBankProtectionSequence) {
  Make("chip=KT9120");
  // Steps depend on the flags left by earlier ones: the reversible flag 0x62 is set and cleared,
  // then the permanent flag 0x60 is set, after which commands on 0x62 and 0x66 are refused.
  const Step steps[] = {
      {"reversible flag reads clear", Step::Probe, kPins, true, 0x62, 0},
      {"its probe needs the high voltage", Step::Probe, kPins, false, 0x62, 1},
      {"permanent flag reads clear", Step::Probe, kPins, false, 0x60, 0},
      {"lower half writable", Step::WriteArray, kPins, false, 0x10, 1},
      {"setting without the high voltage is refused", Step::Command, kPins, false, 0x62, 0},
      {"so the flag is still clear", Step::Probe, kPins, true, 0x62, 0},
      {"set the reversible flag", Step::Command, kPins, true, 0x62, 1},
      {"reversible flag reads set", Step::Probe, kPins, true, 0x62, 1},
      {"setting it again is refused", Step::Command, kPins, true, 0x62, 0},
      {"lower half refuses writes", Step::WriteArray, kPins, false, 0x7F, 0},
      {"upper half stays writable", Step::WriteArray, kPins, false, 0x80, 1},
      {"clear with the address pins of a set is refused", Step::Command, kPins, true, 0x66, 0},
      {"clear without the high voltage is refused", Step::Command, kClearPins, false, 0x66, 0},
      {"still set", Step::Probe, kPins, true, 0x62, 1},
      {"clear", Step::Command, kClearPins, true, 0x66, 1},
      {"reversible flag reads clear again", Step::Probe, kPins, true, 0x62, 0},
      {"lower half writable again", Step::WriteArray, kPins, false, 0x10, 1},
      {"set the permanent flag without the high voltage", Step::Command, kPins, false, 0x60, 1},
      {"permanent flag reads set", Step::Probe, kPins, false, 0x60, 1},
      {"lower half refuses writes for good", Step::WriteArray, kPins, false, 0x00, 0},
      {"the reversible flag cannot be set", Step::Command, kPins, true, 0x62, 0},
      {"nor cleared", Step::Command, kClearPins, true, 0x66, 0},
      {"no bank select on this part", Step::Probe, kPins, false, 0x6C, 1},
  };
  Run(steps);
  // A supply of 0 followed by kVcc power-cycles the chip before the persistence checks.
  Socket(kPins, false, 0);
  Socket(kPins, false);
  EXPECT_EQ(Send(ProbeFrame(0x60)), Bytes{1}) << "the permanent flag survives a power cycle";
  // Status 0, then bytes 0x7F to 0x81: 0x7F was refused while the lower half was protected, 0x80
  // holds 0x5A from the upper-half step, and 0x81 was never written and reads 0xFF.
  EXPECT_EQ(ReadArray(0x7F, 3), (Bytes{0, 0xFF, 0x5A, 0xFF})) << "only the unprotected write landed";
}

TEST_F(ThermalSimTest, TwoBankProtectionAndBanks) {
  Make("chip=KT9140");
  // Probing 0x6E selects bank 1 and command 0x6C selects bank 0; Run re-applies Socket for each
  // step without a power cycle, so the selected bank carries over to the next step. Blocks 0 to 3
  // are protected by 0x62, 0x68, 0x6A and 0x60, blocks 2 and 3 are the lower and upper halves of
  // bank 1, and 0x66 clears all of them.
  const Step steps[] = {
      {"bank 0 is there at power-on", Step::WriteArray, kPins, false, 0x10, 1},
      {"switch to bank 1", Step::Probe, kPins, false, 0x6E, 0},
      {"bank 1 takes its own byte", Step::WriteArray, kPins, false, 0x10, 1},
      {"block 2 reads clear", Step::Probe, kPins, true, 0x6A, 0},
      {"a block needs the high voltage", Step::Command, kPins, false, 0x6A, 0},
      {"protect block 2", Step::Command, kPins, true, 0x6A, 1},
      {"block 2 reads set", Step::Probe, kPins, true, 0x6A, 1},
      {"block 0 still clear", Step::Probe, kPins, true, 0x62, 0},
      {"bank 1 stays selected", Step::Probe, kPins, false, 0x6E, 0},
      {"block 2 is the lower half of bank 1", Step::WriteArray, kPins, false, 0x20, 0},
      {"block 3 is free", Step::WriteArray, kPins, false, 0x90, 1},
      {"protect block 3", Step::Command, kPins, true, 0x60, 1},
      {"switch to bank 0 with its command", Step::Command, kPins, false, 0x6C, 1},
      {"bank 0 is free", Step::WriteArray, kPins, false, 0x20, 1},
      {"clearing needs the high voltage", Step::Command, kPins, false, 0x66, 0},
      {"clear all blocks", Step::Command, kPins, true, 0x66, 1},
      {"block 2 reads clear again", Step::Probe, kPins, true, 0x6A, 0},
      {"block 3 reads clear again", Step::Probe, kPins, true, 0x60, 0},
      {"an unused address is not acknowledged", Step::Probe, kPins, true, 0x64, 1},
  };
  Run(steps);
  Socket(kPins, false);
  EXPECT_EQ(Chip().Bank(), 0u) << "power-on selects bank 0";
  // Bank 0 holds 0x5A at 0x10 from the first step and at 0x20 from the write after the switch
  // back; bank 1 has 0x5A at 0x10 but 0xFF at 0x20, where the write fell in protected block 2.
  EXPECT_EQ(ReadArray(0x10, 1), (Bytes{0, 0x5A}));
  EXPECT_EQ(ReadArray(0x20, 1), (Bytes{0, 0x5A}));
  // Switches to bank 1 for the last two reads; the probe's reply is not checked.
  Send(ProbeFrame(0x6E));
  EXPECT_EQ(ReadArray(0x10, 1), (Bytes{0, 0x5A}));
  EXPECT_EQ(ReadArray(0x20, 1), (Bytes{0, 0xFF})) << "the protected write left bank 1 alone";
}

TEST_F(ThermalSimTest, StateFileKeepsBanksAndFlags) {
  // The second Make names no chip, yet the checks expect the KT9140's block 1 flag and bank 1 data
  // back from statePath; the third names another part and expects none of it.
  Make("chip=KT9140,state=" + statePath);
  Socket(kPins, true);
  Send(ProbeFrame(0x6E));
  WriteArray(0xF0, 0x42);
  // ASSERT, because the later checks rely on block 1 being protected.
  ASSERT_EQ(Command(0x68), 1);
  Make("state=" + statePath);
  // StateProblem is empty when the state loaded; its text is streamed as the failure message.
  EXPECT_TRUE(box->StateProblem().empty()) << box->StateProblem();
  Socket(kPins, true);
  EXPECT_EQ(Send(ProbeFrame(0x68)), Bytes{1}) << "block 1 is still protected";
  Send(ProbeFrame(0x6E));
  EXPECT_EQ(ReadArray(0xF0, 1), (Bytes{0, 0x42}));
  Make("chip=KT9120,state=" + statePath);
  Socket(kPins, true);
  // The KT9120 acknowledges 0x62 and reads erased 0xFF at 0xF0, so nothing saved for the KT9140
  // carries over.
  EXPECT_EQ(Send(ProbeFrame(0x62)), Bytes{0}) << "another part starts unprotected";
  EXPECT_EQ(ReadArray(0xF0, 1), (Bytes{0, 0xFF}));
}

// Each case makes a fresh KT9120 and asks for 32 bytes; the reply is 33 bytes, a status byte
// followed by the data, even when the status is 1, a refusal.
TEST_F(ThermalSimTest, ChipAnswersOnlyWhenPoweredAndWired) {
  struct Case {
    const char* name;
    std::uint16_t vcc;
    std::uint8_t bus;
    std::uint8_t select;
    std::uint32_t address;
    std::uint8_t status;
  };
  // 32 bytes from 0xE0 end at 0xFF and are read; from 0xF0 they would run to 0x10F, so that read
  // fails. The sensor at 0x30 has registers 0 to 7.
  const Case cases[] = {
      {"array", kVcc, 1, 0xA0, 0xE0, 0},
      {"past the end of the bank", kVcc, 1, 0xA0, 0xF0, 1},
      {"sensor register", kVcc, 1, 0x30, 7, 0},
      {"no ninth register", kVcc, 1, 0x30, 8, 1},
      {"unpowered", 0, 1, 0xA0, 0, 1},
      {"socket not wired for the bus", kVcc, 2, 0xA0, 0, 1},
      {"a protection address reads nothing", kVcc, 1, 0x62, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make("chip=KT9120");
    Socket(kPins, false, c.vcc, c.bus);
    // Select's assertion passes even when the socket is unpowered or on the wrong bus: the select
    // is acknowledged, and only the transfer reports the failure.
    Select(c.select, 32);
    const Bytes reply = Send(Frame(0x24, 32, c.address));
    // ASSERT guards the reply[0] index below.
    ASSERT_EQ(reply.size(), 33u);
    EXPECT_EQ(reply[0], c.status);
  }
}

// The sensor, read and written as the thermal handlers do: register index
// in the address, two bytes most significant first.
class ThermalSensorSimTest : public ThermalSimTest {
 protected:
  // Each test starts from the power-on register values: a fresh box, normal supply, no high
  // voltage, and the sensor at 0x30 selected with size 2.
  void Ready(const std::string& settings) {
    Make(settings);
    Socket(kPins, false);
    Select(0x30, 2);
  }
  std::uint16_t ReadRegister(std::uint8_t index) {
    const Bytes r = Send(Frame(0x24, 2, index));
    EXPECT_EQ(r.at(0), 0) << "register " << int(index);
    // Bytes 1 and 2 hold the register value, most significant first: the reply {0, 0x01, 0x90}
    // gives 0x0190.
    return static_cast<std::uint16_t>(r.at(1) << 8 | r.at(2));
  }
  std::uint8_t WriteRegister(std::uint8_t index, std::uint16_t value) {
    // Returns the write's status, 1 when the frame was taken; the tests expect 1 even for
    // read-only or locked registers, whose values do not change.
    return Send(Frame(0x25, 2, index, {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)})).at(0);
  }
  /// What ReadPin reports: reply byte 1 of command 19 is 0 when the pin is high.
  bool PinHigh() { return Send(Frame(0x13, 2, 0)).at(1) == 0; }
};

// Register 5 holds sixteenths of a degree in its low 13 bits: 25 °C is 400, or 0x190, and -25 °C
// is 0x1E70 in two's complement. Flags above the value add 0x4000 above the window (60 °C reads
// 0x43C0), 0x2000 below it (-25 °C reads 0x3E70) and 0x8000 at the critical limit (85 °C reads
// 0xC550).
TEST_F(ThermalSensorSimTest, RegistersAndEventPin) {
  struct Write {
    std::uint8_t index;
    std::uint16_t value;
  };
  struct Case {
    const char* name;
    const char* settings;
    std::vector<Write> writes;
    std::vector<Write> reads;
    bool pinHigh;
  };
  // Limits: alarm window 0 .. 50 °C, critical 85 °C.
  const std::vector<Write> limits = {{2, 0x0320}, {3, 0x0000}, {4, 0x0550}};
  // Copies the limits and appends the case's writes, so the limits are in place before the
  // configuration register 1 is written.
  auto with = [&](std::vector<Write> more) {
    std::vector<Write> all = limits;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  // Register 1, as the cases show: 0x0008 enables the output, 0x0002 makes it active high, 0x0004
  // restricts it to the critical limit, and 0x0010 is the status bit, which only the chip sets.
  // Writing 0x0020 clears the status and reads back as 0. 0x00C0 locks the limits and register 1
  // itself, so a later write of 0 leaves it at 0x00C0.
  const Case cases[] = {
      {"power-on values: every limit 0 °C",
       "chip=KT9120",
       {},
       {{0, 0x007F}, {1, 0x0000}, {2, 0}, {5, 0xC190}, {6, 0x4B54}, {7, 0x9120}},
       false},
      {"the other part's device id", "chip=KT9140", {}, {{7, 0x9140}}, false},
      {"inside the window", "chip=KT9120,temp=25", with({}), {{5, 0x0190}}, false},
      {"negative temperature below the window", "chip=KT9120,temp=-25", with({}), {{5, 0x3E70}}, false},
      {"a quarter degree", "chip=KT9120,temp=25.25", with({}), {{5, 0x0194}}, false},
      {"output disabled: the pin is left to the socket",
       "chip=KT9120,temp=60,event=1",
       with({}),
       {{5, 0x43C0}, {1, 0x0000}},
       true},
      {"above the window, active low", "chip=KT9120,temp=60", with({{1, 0x0008}}), {{1, 0x0018}}, false},
      {"above the window, active high", "chip=KT9120,temp=60", with({{1, 0x000A}}), {{1, 0x001A}}, true},
      {"inside the window, active low", "chip=KT9120,temp=25", with({{1, 0x0008}}), {{1, 0x0008}}, true},
      {"critical only ignores the window", "chip=KT9120,temp=60", with({{1, 0x000C}}), {{1, 0x000C}}, true},
      {"critical only at the critical limit",
       "chip=KT9120,temp=85",
       with({{1, 0x000C}}),
       {{1, 0x001C}, {5, 0xC550}},
       false},
      {"the clear bit reads 0, the status bit is the chip's",
       "chip=KT9120,temp=25",
       with({{1, 0x0038}}),
       {{1, 0x0008}},
       true},
      {"limits keep 13 bits", "chip=KT9120", {{2, 0xFFFF}}, {{2, 0x1FFF}}, false},
      {"locked limits keep their values",
       "chip=KT9120",
       with({{1, 0x00C0}, {2, 0x0100}, {3, 0x0100}, {4, 0x0100}, {1, 0x0000}}),
       {{1, 0x00C0}, {2, 0x0320}, {3, 0x0000}, {4, 0x0550}},
       false},
      {"read-only registers ignore writes",
       "chip=KT9120",
       {{0, 0x1234}, {5, 0x1234}, {6, 0}, {7, 0}},
       {{0, 0x007F}, {5, 0xC190}, {6, 0x4B54}, {7, 0x9120}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ready(c.settings);
    for (const Write& w : c.writes) EXPECT_EQ(WriteRegister(w.index, w.value), 1) << "register " << int(w.index);
    for (const Write& r : c.reads) EXPECT_EQ(ReadRegister(r.index), r.value) << "register " << int(r.index);
    // The pin is checked after all writes and reads; in the cases with the output disabled it
    // reads high only when the settings carry event=1.
    EXPECT_EQ(PinHigh(), c.pinHigh);
  }
}

TEST_F(ThermalSensorSimTest, WritesThatAreNotTaken) {
  Ready("chip=KT9120");
  EXPECT_EQ(WriteRegister(8, 0x1234), 0) << "no such register";
  // A one-byte frame to register 2 is refused and leaves the register at its power-on 0, which the
  // next read confirms.
  EXPECT_EQ(Send(Frame(0x25, 1, 2, {0x12})), Bytes{0}) << "half a register";
  EXPECT_EQ(ReadRegister(2), 0);
  // The selection made by Ready is not repeated after power-off, and the write is refused.
  Socket(kPins, false, 0);
  EXPECT_EQ(WriteRegister(2, 0x0320), 0) << "unpowered";
}

TEST_F(ThermalSensorSimTest, InterruptModeLatchesUntilCleared) {
  Ready("chip=KT9120,temp=25");
  WriteRegister(2, 0x01E0);  // 30 °C
  WriteRegister(4, 0x0640);  // 100 °C
  WriteRegister(1, 0x0009);  // interrupt mode, output enabled, active low
  EXPECT_TRUE(PinHigh());
  // SetTemperature takes sixteenths: 40 × 16 = 640 is above the 30 °C limit of 480, and the lower
  // limit is still its power-on 0.
  Chip().Sensor().SetTemperature(40 * 16);
  EXPECT_FALSE(PinHigh()) << "leaving the window raises the event";
  Chip().Sensor().SetTemperature(25 * 16);
  EXPECT_FALSE(PinHigh()) << "the event stays until cleared";
  // Register 1 reads back the written 0x0009 plus the status bit 0x0010 while the event is
  // latched.
  EXPECT_EQ(ReadRegister(1), 0x0019);
  // Adds the clear bit 0x0020 to the configuration, which resets the status and releases the pin.
  WriteRegister(1, 0x0029);
  EXPECT_TRUE(PinHigh());
  EXPECT_EQ(ReadRegister(1), 0x0009);
  Chip().Sensor().SetTemperature(100 * 16);
  EXPECT_FALSE(PinHigh()) << "the critical limit acts as in comparator mode";
  // At 100 × 16, the value of the critical limit 0x0640, a clear does not release the pin.
  WriteRegister(1, 0x0029);
  EXPECT_FALSE(PinHigh());
}

TEST_F(ThermalSensorSimTest, ShutdownFreezesAndPowerOnResets) {
  Ready("chip=KT9120,temp=25,event=1");
  WriteRegister(2, 0x0320);
  WriteRegister(4, 0x0550);
  WriteRegister(1, 0x0108);  // shut down, output enabled
  Chip().Sensor().SetTemperature(60 * 16);
  // 0x0190 is the 25 °C measured before shutdown; the 60 °C set during shutdown appears only after
  // the 0x0100 bit is cleared.
  EXPECT_EQ(ReadRegister(5), 0x0190) << "the last measurement stays";
  EXPECT_TRUE(PinHigh());
  WriteRegister(1, 0x0008);
  EXPECT_EQ(ReadRegister(5), 0x43C0);
  // Awake at 60 °C, above the 50 °C limit, the active-low output pulls the pin low.
  EXPECT_FALSE(PinHigh());
  Socket(kPins, false, 0);
  EXPECT_TRUE(PinHigh()) << "an unpowered chip drives nothing; the socket's level shows";
  Socket(kPins, false);
  // Power-off and power-on reset the configuration and the limits to 0.
  EXPECT_EQ(ReadRegister(1), 0x0000);
  EXPECT_EQ(ReadRegister(2), 0x0000);
}

TEST(ThermalSimConfig, Temperature) {
  struct Case {
    const char* text;
    bool ok;
    int sixteenths;
  };
  // temperature is stored in sixteenths: -12.5 × 16 = -200 and 0.0625 × 16 = 1. 256 is out of
  // range, and an empty value or trailing text fails to parse.
  const Case cases[] = {
      {"temp=-12.5", true, -200}, {"temp=125", true, 2000}, {"temp=0.0625", true, 1},
      {"temp=256", false, 0},     {"temp=", false, 0},      {"temp=2x", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CSimConfig config;
    std::string error;
    EXPECT_EQ(CSimConfig::Parse(c.text, config, error), c.ok);
    // After a failed parse the temperature is not compared.
    if (c.ok) {
      EXPECT_EQ(config.temperature, c.sixteenths);
    }
  }
}

}  // namespace
