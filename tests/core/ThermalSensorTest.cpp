// The thermal sensor dialog's logic: the temperature encoding, the sentences
// of every register bit, and the box commands of opening, polling, editing
// and closing.
#include <gtest/gtest.h>

#include "../../handlers/thermal/SensorLogic.h"
#include "FakeSensorPort.h"
#include "HandlerFixture.h"
#include "boxsim/SimThermalChip.h"

namespace {

using Trace = std::vector<std::string>;
using Regs = CSensorRegisters;

// The cases fit a 13-bit two's-complement value in sixteenths of a degree, with the top three bits
// ignored. For example, 0x0190 is 400/16 = 25, 0x1E70 - 0x2000 = -400 gives -25, and 0x1000 gives
// -256. The thermometer is the degrees plus 55, clamped to 0 and 180. The slider is 125 minus the
// degrees rounded down, so -0.0625 gives 126 and -25.5 gives 151, clamped to 0 and 180.
TEST(SensorRegisters, TemperatureOfARegisterValue) {
  struct Case {
    const char* name;
    std::uint16_t value;
    float degrees;
    int thermometer;
    int shownDegrees;
    int slider;
  };
  const Case cases[] = {
      {"25 degrees", 0x0190, 25.0f, 80, 25, 100},
      {"sign bit", 0x1E70, -25.0f, 30, -25, 150},
      {"flag bits ignored", 0xE190, 25.0f, 80, 25, 100},
      {"hottest", 0x07D0, 125.0f, 180, 125, 0},
      {"coldest", 0x1C90, -55.0f, 0, -55, 180},
      {"one sixteenth", 0x0001, 0.0625f, 55, 0, 125},
      {"minus one sixteenth", 0x1FFF, -0.0625f, 55, 0, 126},
      {"fraction below zero", 0x1E68, -25.5f, 30, -25, 151},
      {"above the bar", 0x0FFF, 255.9375f, 180, 125, 0},
      {"below the bar", 0x1000, -256.0f, 0, -55, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float t = Regs::Temperature(c.value);
    EXPECT_EQ(t, c.degrees);
    EXPECT_EQ(Regs::ThermometerPosition(t), c.thermometer);
    // The shown degrees drop the fraction toward zero, so -25.5 shows -25, and are clamped to -55
    // and 125.
    EXPECT_EQ(Regs::ThermometerDegrees(t), c.shownDegrees);
    EXPECT_EQ(Regs::SliderPosition(t), c.slider);
  }
}

// Valid values run from 0 to 2000, which is 125 degrees, and from 7312, which is 0x1C90 or -55
// degrees, to 8191. 0xE7D0 counts as valid because its top three bits are ignored, leaving 0x07D0.
TEST(SensorRegisters, ValidRangeOfLimits) {
  const std::pair<std::uint16_t, bool> cases[] = {{0, true},    {2000, true}, {2001, false},  {7311, false},
                                                  {7312, true}, {8191, true}, {0xE7D0, true}, {0x0FFF, false}};
  for (const auto& [value, valid] : cases) EXPECT_EQ(Regs::IsValid(value), valid) << value;
}

TEST(SensorRegisters, TypedLimits) {
  struct Case {
    const char* text;
    std::optional<std::uint16_t> value;
  };
  const Case cases[] = {
      {"85.5", 0x0558},
      {"150", std::nullopt},
      {"125", 0x07D0},
      {"125.1", std::nullopt},
      {"-55", 0x1C90},
      {"-55.1", std::nullopt},
      {"-0.5", 0x1FF8},
      {" 25.3 C", 0x0194},
      {"+12", 0x00C0},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"-", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"1e30", std::nullopt},
      {"-1e30", std::nullopt},
      // 600 degrees would wrap around the 13 bits to 88 degrees.
      {"600", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Regs::ParseLimit(bus::Text("%s", c.text)), c.value);
  }
}

// 0xA190 has bits 15 and 13 set and bit 14 clear, so of the lines from D15 down, the first and
// third are checked. Each text is the sentence for its bit's current state.
TEST(SensorSentences, TemperatureBits) {
  const auto lines = CSensorSentences::TemperatureLines(0xA190);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].checked);
  EXPECT_EQ(lines[0].text, u"D15 = Temperature is equal to or above the critical temperature setting");
  EXPECT_FALSE(lines[1].checked);
  EXPECT_EQ(lines[1].text, u"D14 = Temperature is equal to or below the alarm window upper boundary temperature.");
  EXPECT_TRUE(lines[2].checked);
  EXPECT_EQ(lines[2].text, u"D13 = Temperature is below the alarm window lower boundary temperature");
}

// Hysteresis is bits 10 and 9, with 0x0400 as the high bit and 0x0200 as the low one; resolution
// is bits 4 and 3. Every other bit is ignored, as 0xFFFF and 0xF9FF show. Resolution 00 and 10
// both read as undefined.
TEST(SensorSentences, TwoBitFields) {
  struct Case {
    const char* name;
    CSensorSentences::Field (*decode)(std::uint16_t);
    std::uint16_t value;
    bool high, low;
    std::u16string text;
  };
  const Case cases[] = {
      {"no hysteresis", &CSensorSentences::Hysteresis, 0x0000, false, false, u"Disable hysteresis"},
      {"hysteresis 01", &CSensorSentences::Hysteresis, 0x0200, false, true, u"Set hysteresis at 1.5°C"},
      {"hysteresis 10", &CSensorSentences::Hysteresis, 0x0400, true, false, u"Set hysteresis at 3°C"},
      {"hysteresis 11, other bits set", &CSensorSentences::Hysteresis, 0xFFFF, true, true, u"Set hysteresis at 6°C"},
      {"hysteresis 00, other bits set", &CSensorSentences::Hysteresis, 0xF9FF, false, false, u"Disable hysteresis"},
      {"resolution 11", &CSensorSentences::Resolution, 0x0018, true, true, u"LSB = 0.0625°C"},
      {"resolution 01", &CSensorSentences::Resolution, 0x0008, false, true, u"LSB = 0.25°C"},
      {"resolution 00", &CSensorSentences::Resolution, 0xFFE7, false, false, u"Undefined !"},
      {"resolution 10", &CSensorSentences::Resolution, 0x0010, true, false, u"Undefined !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CSensorSentences::Field f = c.decode(c.value);
    EXPECT_EQ(f.high, c.high);
    EXPECT_EQ(f.low, c.low);
    EXPECT_EQ(f.text, c.text);
  }
}

// 0x0109 sets bits 8, 3 and 0. There is one line per bit, from bit 8 down to bit 0, so lines[i] is
// bit 8 - i.
TEST(SensorSentences, ConfigurationBits) {
  const auto lines = CSensorSentences::ConfigLines(0x0109);
  std::vector<int> bits;
  for (const auto& l : lines) bits.push_back(l.bit);
  EXPECT_EQ(bits, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(lines[0].text, u"D08 = Thermal Sensor (TS) shut down");
  EXPECT_TRUE(lines[0].checked);
  EXPECT_EQ(lines[4].text, u"D04 = EVENT output pin is not being asserted");
  EXPECT_EQ(lines[5].text, u"D03 = EVENT output enabled");
  EXPECT_EQ(lines[7].text, u"D01 = Active low (default)");
  EXPECT_FALSE(lines[7].checked);
  EXPECT_EQ(lines[8].text, u"D00 = Interrupt mode");
}

// Only bits 7, 6, 5, 2, 1 and 0 get a line. The two chips share every sentence except D05 in both
// states and D00 when set. Each line is checked exactly when its bit is set.
TEST(SensorSentences, CapabilityBitsOfEachChip) {
  struct Case {
    const char* name;
    thermal::Variant chip;
    std::uint16_t value;
    std::vector<std::u16string> texts;
  };
  const Case cases[] = {
      {"single array, all set",
       thermal::kKT9120,
       0x00FF,
       {u"D07 = TS Shutdown clear EVENT output and status", u"D06 = SMBus timeout range is 25ms - 35ms (default)",
        u"D05 = Pin A0 VHV compliance required for RSWP Write/Clear operations explicitly stated (default)",
        u"D02 = Positive and Negative Temperature",
        u"D01 = ±1°C over the active range and ±2°C over the monitor range (Class B)",
        u"D00 = Alarm and Critical Temperature"}},
      {"two banks, all set",
       thermal::kKT9140,
       0x00FF,
       {u"D07 = TS Shutdown clear EVENT output and status", u"D06 = SMBus timeout range is 25ms - 35ms (default)",
        u"D05 = VHV on A0 is supported for SWP operations (default)", u"D02 = Positive and Negative Temperature",
        u"D01 = ±1°C over the active range and ±2°C over the monitor range (Class B)",
        u"D00 = Device supports interrupt capabilities (default)"}},
      {"two banks, none set",
       thermal::kKT9140,
       0xFF00,
       {u"D07 = TS Shutdown freezes EVENT output and status (default)", u"D06 = SMBus timeout range is 10ms - 60ms",
        u"D05 = VHV on A0 is not-supported for SWP operations", u"D02 = Positive Temperature Only",
        u"D01 = ±2°C over the active range and ±3°C over the monitor range (Class C)",
        u"D00 = Critical Temperature only"}},
      {"single array, none set",
       thermal::kKT9120,
       0x0000,
       {u"D07 = TS Shutdown freezes EVENT output and status (default)", u"D06 = SMBus timeout range is 10ms - 60ms",
        u"D05 = Pin A0 VHV compliance required for RSWP Write/Clear operations not explicitly stated",
        u"D02 = Positive Temperature Only",
        u"D01 = ±2°C over the active range and ±3°C over the monitor range (Class C)",
        u"D00 = Critical Temperature only"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::u16string> texts;
    for (const auto& l : CSensorSentences::CapabilityLines(c.chip, c.value)) {
      texts.push_back(l.text);
      EXPECT_EQ(l.checked, (c.value >> l.bit & 1) != 0) << l.bit;
    }
    EXPECT_EQ(texts, c.texts);
  }
}

// The dialog's logic over a recording box with a sensor in the socket.
class SensorLogicTest : public ::testing::Test {
 protected:
  // Registers by index: 0 capability 0x00FF, 1 config 0, 2 alarm upper 80 degrees, 3 alarm lower
  // 5, 4 critical 90, 5 temperature 25, 6 manufacturer id and 7 revision.
  SensorLogicTest() { port.registers = {0x00FF, 0x0000, 0x0500, 0x0050, 0x05A0, 0x0190, 0x1B09, 0x0801}; }

  /// Opens the logic and forgets what opening did.
  void OpenQuietly() {
    logic.Open();
    port.Clear();
  }

  // Expected read request for a register index. The single 0 in front gives two digits only for
  // indexes 0 to 9, which covers the eight registers here.
  static std::string ReadOf(int index) { return "send 24 02 0" + std::to_string(index) + " 00 00 00 00 00"; }

  CFakeSensorPort port;
  CSensorBox box{port, 2};
  CSensorLogic logic{box, thermal::kKT9120, 16};
};

// Opening logs the supply, powers up, pauses 100 and sends the 30 02 selection. It then reads
// registers 4, 2, 3, 1, 0, 6, 7 and 5 in that order. The thermometer text is still 00 °C
// afterwards, although the temperature was read.
TEST_F(SensorLogicTest, OpeningPowersTheChipSelectsTheSensorAndReadsEveryRegister) {
  logic.Open();
  EXPECT_EQ(port.trace,
            (Trace{"log Power up the DUT with 3.3V", "SetConfig 116,1,1,0,0", "SetVCC 0", "SetConfig 116,1,1,0,0",
                   "SetVCC 3300", "pause 100", "send 26 02 00 00 00 02 30 02", ReadOf(4), ReadOf(2), ReadOf(3),
                   ReadOf(1), ReadOf(0), ReadOf(6), ReadOf(7), ReadOf(5)}));
  const CSensorView& v = logic.View();
  EXPECT_EQ(v.capability, u"0x00FF");
  EXPECT_EQ(v.manufacturerId, u"0x1B09");
  EXPECT_EQ(v.deviceRevision, u"0x0801");
  EXPECT_EQ(v.eventText, u"EVENT disabled");
  // Alarm upper 80, alarm lower 5, critical 90 degrees.
  EXPECT_EQ(v.sliders, (std::array<int, 3>{45, 120, 35}));
  EXPECT_EQ(v.sliderTexts[Regs::kCriticalLimit], u"90 °C");
  EXPECT_EQ(v.thermometerText, u"00 °C");
}

// MayOpen runs only the pin test; when it fails, it also logs the retry hint.
TEST_F(SensorLogicTest, AFailedPinTestKeepsTheDialogClosed) {
  EXPECT_TRUE(logic.MayOpen());
  EXPECT_EQ(port.trace, Trace{"pin test"});
  port.Clear();
  port.pinsPass = false;
  EXPECT_FALSE(logic.MayOpen());
  EXPECT_EQ(port.trace, (Trace{"pin test", "log Please retry the command after a successful Opens Shorts operation"}));
}

// The supply comes from the port's vccMv: 2500 is printed as 2.5V, and the same value goes to
// SetVCC.
TEST_F(SensorLogicTest, ThePowerUpLineStatesTheSupplyApplied) {
  port.vccMv = 2500;
  logic.Open();
  EXPECT_EQ(port.lines.front(), u"Power up the DUT with 2.5V");
  EXPECT_EQ(port.Only("SetVCC"), (Trace{"SetVCC 0", "SetVCC 2500"}));
}

// Sliders are placed from the chip's limits: 85.5 sits at 40 and -25.5 at 151, each keeping its
// fraction. Limits outside the valid range, above or below, put the slider at 0. Reporting each
// slider at the position opening gave it must write nothing, even though that position maps to a
// whole degree unlike the stored value.
TEST_F(SensorLogicTest, OpeningAndRepaintingNeverWriteALimitTheUserLeftAlone) {
  struct Case {
    const char* name;
    std::uint16_t limit;
    int slider;
  };
  const Case cases[] = {
      {"fraction of a degree", 0x0558, 40},
      {"fraction below zero", 0x1E68, 151},
      {"above the range", 0x0FF0, 0},
      {"below the range", 0x1100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.registers[Regs::kCritical] = c.limit;
    OpenQuietly();
    EXPECT_EQ(logic.View().sliders[Regs::kCriticalLimit], c.slider);
    // Every repaint reports each slider where it stands.
    for (int i = 0; i < 2; ++i) {
      for (int l = 0; l < Regs::kLimits; ++l) {
        logic.SliderMoved(static_cast<Regs::Limit>(l), logic.View().sliders[static_cast<std::size_t>(l)]);
      }
      logic.Tick();
    }
    // No write request, no log line, and the register keeps its value.
    EXPECT_TRUE(port.Only("send 25").empty());
    EXPECT_TRUE(port.Only("log").empty());
    EXPECT_EQ(port.registers[Regs::kCritical], c.limit);
  }
}

// Writes go to registers 2, 4 and 1 in that order. The typed 85.5 goes to alarm upper, while 150
// and the non-number are dropped. The critical slider at 40 writes 85 degrees, and toggling bit 3
// writes 0x0008. Registers 5, 4, 2, 3 and 1 are then read. With bit 3 now set, the EVENT pin is
// read between two SetConfig calls.
TEST_F(SensorLogicTest, ATickWritesWhatWaitsThenReadsAndDecodes) {
  OpenQuietly();
  logic.SliderMoved(Regs::kCriticalLimit, 40);
  logic.WriteRegisters({u"85.5", u"150", u"not a number"});
  EXPECT_TRUE(logic.ToggleConfigBit(3));
  // The sliders follow the waiting values before any tick: the typed 85.5 puts alarm upper at 40,
  // and the critical slider stays where it was moved.
  EXPECT_EQ(logic.View().sliders, (std::array<int, 3>{40, 120, 40}));
  logic.Tick();
  EXPECT_EQ(port.trace,
            (Trace{"log Write register[2] with 0x0558", "send 25 02 02 00 00 05 58 00",
                   "log Write register[4] with 0x0550", "send 25 02 04 00 00 05 50 00",
                   "log Write register[1] with 0x0008", "send 25 02 01 00 00 00 08 00", ReadOf(5), ReadOf(4), ReadOf(2),
                   ReadOf(3), ReadOf(1), "SetConfig 116,2,1,0,0", "ReadPin", "SetConfig 116,1,1,0,0"}));
  const CSensorView& v = logic.View();
  EXPECT_EQ(v.temperature, u"25.0000 °C");
  EXPECT_EQ(v.thermometer, 80);
  EXPECT_EQ(v.thermometerText, u"25 °C");
  EXPECT_EQ(v.limits, (std::array<std::u16string, 3>{u"85.50 °C", u"5.00 °C", u"85.00 °C"}));
  EXPECT_EQ(v.config, u"0x0008");
  EXPECT_EQ(v.sliders, (std::array<int, 3>{40, 120, 40}));
  EXPECT_EQ(v.sliderTexts[Regs::kAlarmUpperLimit], u"85 °C");
  // Once written, the values no longer wait, so the next tick writes nothing.
  EXPECT_FALSE(logic.LimitWaits(Regs::kCriticalLimit));
  EXPECT_FALSE(logic.ConfigWaits());
  ASSERT_EQ(v.configLines.size(), 9u);
  EXPECT_TRUE(v.configLines[5].checked);
  EXPECT_EQ(v.temperatureLines[0].text, u"D15 = Temperature is below the critical temperature setting");
  EXPECT_EQ(v.resolution.text, u"LSB = 0.0625°C");
  EXPECT_EQ(v.capabilityLines.size(), 6u);

  // Nothing waits at the next tick.
  port.Clear();
  logic.Tick();
  EXPECT_TRUE(port.Only("send 25").empty());
}

// A slider position p sets 125 - p degrees, clamped at -55. So 40 gives 85 (0x0550), 125 gives 0,
// 150 gives -25 (0x1E70), and 400 would give -275 and is clamped to -55 (0x1C90).
TEST_F(SensorLogicTest, SlidersChangeTheirLimitByWholeDegrees) {
  struct Case {
    const char* name;
    Regs::Limit limit;
    int position;
    const char* line;
  };
  const Case cases[] = {
      {"critical to 85", Regs::kCriticalLimit, 40, "log Write register[4] with 0x0550"},
      {"alarm upper to 0", Regs::kAlarmUpperLimit, 125, "log Write register[2] with 0x0000"},
      {"alarm lower to -25", Regs::kAlarmLowerLimit, 150, "log Write register[3] with 0x1E70"},
      {"beyond the bottom is -55", Regs::kAlarmLowerLimit, 400, "log Write register[3] with 0x1C90"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenQuietly();
    logic.SliderMoved(c.limit, c.position);
    logic.Tick();
    EXPECT_EQ(port.Only("log"), Trace{c.line});
  }
}

// The waiting value is compared with the chip's own, so moving the slider back to its starting
// position cancels it. From 85.5 at slider 40, ten steps down gives 75 degrees, which is 0x04B0 =
// 1200. Back at 40 nothing waits, and 85.5 is kept.
TEST_F(SensorLogicTest, ASliderMovedBackBeforeTheTickWritesNothing) {
  // A limit between whole degrees keeps its fraction.
  port.registers[Regs::kCritical] = 0x0558;
  OpenQuietly();
  const int home = logic.View().sliders[Regs::kCriticalLimit];
  logic.SliderMoved(Regs::kCriticalLimit, home + 10);
  EXPECT_TRUE(logic.LimitWaits(Regs::kCriticalLimit));
  EXPECT_EQ(logic.NewLimit(Regs::kCriticalLimit), 0x04B0);
  logic.SliderMoved(Regs::kCriticalLimit, home);
  EXPECT_FALSE(logic.LimitWaits(Regs::kCriticalLimit));
  logic.Tick();
  EXPECT_TRUE(port.Only("send 25").empty());
  EXPECT_EQ(port.registers[Regs::kCritical], 0x0558);
}

// Toggles collect into one waiting config value. Bits 0 and 10 are accepted, while bits 4 and 11
// are refused with false. The result, 0x0401, goes out in a single write at the tick, and before
// that the view's hysteresis and lines already show the toggled bits.
TEST_F(SensorLogicTest, ConfigurationClicksAddUpUntilTheTick) {
  OpenQuietly();
  EXPECT_TRUE(logic.ToggleConfigBit(0));
  EXPECT_TRUE(logic.ToggleConfigBit(10));
  EXPECT_EQ(logic.View().hysteresis.text, u"Set hysteresis at 3°C");
  EXPECT_TRUE(logic.View().configLines[8].checked);
  EXPECT_FALSE(logic.ToggleConfigBit(4));
  EXPECT_FALSE(logic.ToggleConfigBit(11));
  EXPECT_EQ(logic.NewConfig(), 0x0401);
  logic.Tick();
  EXPECT_EQ(port.Only("log"), Trace{"log Write register[1] with 0x0401"});
  // A bit clicked twice is no change at all.
  port.Clear();
  logic.ToggleConfigBit(5);
  logic.ToggleConfigBit(5);
  // Two toggles of bit 5 cancel, so nothing waits.
  EXPECT_FALSE(logic.ConfigWaits());
  logic.Tick();
  EXPECT_TRUE(port.Only("send 25").empty());
}

// With config bit 3 clear, the pin is not read and the lamp shows disabled; with it set, the pin
// is read each tick. Here Tick returns true exactly at the steps where the lamp's state changed
// from the step before.
TEST_F(SensorLogicTest, TheEventLampFollowsThePinOnlyWhenTheOutputIsEnabled) {
  struct Step {
    std::uint16_t config;
    bool pinHigh;
    bool changed;
    CSensorView::EventState state;
    const char* text;
    bool pinRead;
  };
  const Step steps[] = {
      {0x0000, true, false, CSensorView::kEventDisabled, "EVENT disabled", false},
      {0x0008, true, true, CSensorView::kEventHigh, "EVENT high", true},
      {0x0008, true, false, CSensorView::kEventHigh, "EVENT high", true},
      {0x0008, false, true, CSensorView::kEventLow, "EVENT low", true},
      {0x0000, false, true, CSensorView::kEventDisabled, "EVENT disabled", false},
  };
  OpenQuietly();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text);
    port.Clear();
    port.registers[Regs::kConfig] = s.config;
    port.pinHigh = s.pinHigh;
    EXPECT_EQ(logic.Tick(), s.changed);
    EXPECT_EQ(logic.View().eventState, s.state);
    EXPECT_EQ(logic.View().eventText, bus::Text("%s", s.text));
    EXPECT_EQ(port.Only("ReadPin").size(), s.pinRead ? 1u : 0u);
  }
}

// With every request refused, the one write and each of the five reads log a missing
// acknowledgement, giving six lines after the write's own.
TEST_F(SensorLogicTest, MissingAcknowledgesAreLogged) {
  OpenQuietly();
  logic.SliderMoved(Regs::kCriticalLimit, 40);
  port.nack = true;
  logic.Tick();
  EXPECT_EQ(port.Only("log"),
            (Trace{"log Write register[4] with 0x0550", "log ERROR: ACK not received!!",
                   "log ERROR: ACK not received!!", "log ERROR: ACK not received!!", "log ERROR: ACK not received!!",
                   "log ERROR: ACK not received!!", "log ERROR: ACK not received!!"}));
  // The refused write is not retried; the chip's own value is shown.
  EXPECT_FALSE(logic.LimitWaits(Regs::kCriticalLimit));
  // The port kept 90 degrees because the write was refused.
  EXPECT_EQ(logic.View().limits[Regs::kCriticalLimit], u"90.00 °C");
}

// With the pipes failing, the view keeps the previous tick's 25 degrees instead of the new -25,
// and no line is logged.
TEST_F(SensorLogicTest, WithoutPipesTheLastValuesStay) {
  OpenQuietly();
  logic.Tick();
  port.pipesWork = false;
  port.registers[Regs::kTemperature] = 0x1E70;
  logic.Tick();
  EXPECT_EQ(logic.View().temperature, u"25.0000 °C");
  EXPECT_TRUE(port.lines.empty());
}

// Closing logs, sends the A0 10 selection, then drops the supply and sets the idle config. When
// the device-type reply fails, that failure is logged right after the power-down line.
TEST_F(SensorLogicTest, ClosingSelectsTheMemoryArrayAndPowersDown) {
  OpenQuietly();
  logic.Close();
  EXPECT_EQ(port.trace,
            (Trace{"log Power down the DUT", "send 26 02 00 00 00 02 A0 10", "SetVCC 0", "SetConfig 0,0,1,0,0"}));
  port.Clear();
  port.setDeviceFails = true;
  logic.Close();
  EXPECT_EQ(port.lines, (std::vector<std::u16string>{u"Power down the DUT", u"Could not set the device type!!"}));
}

// The same logic through the plug-in API, over the simulated box with the
// emulated chip in the socket.
class SensorOverSimTest : public HandlerTest {
 protected:
  // The static_cast has no check, so this is right only after Open has put a thermal chip in the
  // socket.
  CSimThermalSensor& Sensor() { return static_cast<CSimThermalChip*>(box->Chip())->Sensor(); }

  CQuickSensorApiPort port;
  CSensorBox sensorBox{port, 2};
  CSensorLogic logic{sensorBox, thermal::kKT9120, 16};
};

TEST_F(SensorOverSimTest, TicksWriteWhatTheUserChangedAndShowTheChip) {
  // The emulated chip reads 30.5 degrees, shown to four places and as 30 on the thermometer; its
  // capability register is 0x007F.
  ASSERT_TRUE(Open("chip=KT9120,temp=30.5", "KT9120"));
  logic.Open();
  EXPECT_EQ(user.lines, std::vector<std::u16string>{u"Power up the DUT with 3.3V"});
  logic.Tick();
  EXPECT_EQ(logic.View().temperature, u"30.5000 °C");
  EXPECT_EQ(logic.View().thermometerText, u"30 °C");
  EXPECT_EQ(logic.View().capability, u"0x007F");
  EXPECT_EQ(logic.View().eventText, u"EVENT disabled");

  logic.SliderMoved(Regs::kCriticalLimit, 40);
  // 20 gives 320 (0x0140), and -10.5 gives 0x2000 - 168 (0x1F58); the empty third field is
  // skipped. Writes then go out to registers 2, 3, 4 and 1, followed by reads of 5, 4, 2, 3 and 1.
  logic.WriteRegisters({u"20", u"-10.5", u""});
  logic.ToggleConfigBit(3);
  user.lines.clear();
  box->ClearRequests();
  EXPECT_TRUE(logic.Tick());
  EXPECT_EQ(user.lines,
            (std::vector<std::u16string>{u"Write register[2] with 0x0140", u"Write register[3] with 0x1F58",
                                         u"Write register[4] with 0x0550", u"Write register[1] with 0x0008"}));
  EXPECT_EQ(Sent(0x25), (std::vector<std::pair<int, std::uint32_t>>{{2, 2}, {2, 3}, {2, 4}, {2, 1}}));
  EXPECT_EQ(Sent(0x24), (std::vector<std::pair<int, std::uint32_t>>{{2, 5}, {2, 4}, {2, 2}, {2, 3}, {2, 1}}));
  // The critical write reached the emulated chip itself.
  EXPECT_EQ(Sensor().Read(Regs::kCritical), 0x0550);
  EXPECT_EQ(logic.View().limits, (std::array<std::u16string, 3>{u"20.00 °C", u"-10.50 °C", u"85.00 °C"}));
  // Above the alarm window with the output enabled, active low: the chip
  // pulls the EVENT pin low.
  EXPECT_EQ(logic.View().eventText, u"EVENT low");
  // 30.5 is above the 20-degree upper boundary, so D14 is checked.
  EXPECT_TRUE(logic.View().temperatureLines[1].checked);

  user.lines.clear();
  box->ClearRequests();
  logic.Close();
  EXPECT_EQ(user.lines, std::vector<std::u16string>{u"Power down the DUT"});
  // The memory array selected again, then the socket unpowered and idle.
  const auto& sent = box->Requests();
  // Only a leading part of each request is compared: eight, seven and ten bytes.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(std::vector<std::uint8_t>(sent[0].begin(), sent[0].begin() + 8),
            (std::vector<std::uint8_t>{0x26, 2, 0, 0, 0, 2, 0xA0, 16}));
  EXPECT_EQ(std::vector<std::uint8_t>(sent[1].begin(), sent[1].begin() + 7),
            (std::vector<std::uint8_t>{0x11, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(std::vector<std::uint8_t>(sent[2].begin(), sent[2].begin() + 10),
            (std::vector<std::uint8_t>{0x12, 5, 0, 0, 0, 0, 0, 1, 0, 0}));
}

}  // namespace
