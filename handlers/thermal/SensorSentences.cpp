/*
 * Turns register bits into check-box lines with an English sentence for each bit. Each table pairs
 * a bit number with its sentences for one and for zero. LinesOf walks a table in order and emits
 * one Line per entry, while FieldOf picks one of four texts by a two-bit value. The capability
 * table is assembled per call, because bits 5 and 0 read differently on the banked chip.
 */
#include "SensorSentences.h"

#include "../common/BusHandler.h"

namespace {

// Texts are 8-bit: "\xB0" is the degree sign, "\xB1" plus-minus.
struct BitText {
  int bit;
  const char* one;
  const char* zero;
};

// Bit 5 with its sentence formats as "D05 = ..."; the bit number doubles as the label.
constexpr char kLine[] = "D%02d = %s";

// Lines come out in table order, so this order is the order the dialog lists bits 15, 14, 13.
constexpr BitText kTemperatureBits[] = {
    {15, "Temperature is equal to or above the critical temperature setting",
     "Temperature is below the critical temperature setting"},
    {14, "Temperature is above the alarm window upper boundary temperature",
     "Temperature is equal to or below the alarm window upper boundary temperature."},
    {13, "Temperature is below the alarm window lower boundary temperature",
     "Temperature is equal to or above the alarm window lower boundary temperature"},
};

// Listed from bit 8 down to bit 0, the order of the configuration lines.
constexpr BitText kConfigBits[] = {
    {8, "Thermal Sensor (TS) shut down", "Thermal Sensor (TS) enabled (default)"},
    {7, "Critical trip register cannot be altered", "Critical trip register can be altered (default)"},
    {6, "Alarm trip registers cannot be altered", "Alarm trip registers can be altered (default)"},
    {5, "Clears an active event in interrupt mode only", "No effect"},
    {4, "EVENT output pin is being asserted as a result of an alarm or a critical temperature event",
     "EVENT output pin is not being asserted"},
    {3, "EVENT output enabled", "EVENT output disabled (default)"},
    {2, "EVENT output triggered by critical temperature event only",
     "EVENT output triggered by alarm or critical temperature event (default)"},
    {1, "Active high.", "Active low (default)"},
    {0, "Interrupt mode", "Comparator mode (default)"},
};

constexpr BitText kShutdownBit = {7, "TS Shutdown clear EVENT output and status",
                                  "TS Shutdown freezes EVENT output and status (default)"};
constexpr BitText kTimeoutBit = {6, "SMBus timeout range is 25ms - 35ms (default)",
                                 "SMBus timeout range is 10ms - 60ms"};
// Bit 5 means different things on the two chips; CapabilityLines picks this entry or the next by
// Variant::banked.
constexpr BitText kSingleArrayVhvBit = {
    5, "Pin A0 VHV compliance required for RSWP Write/Clear operations explicitly stated (default)",
    "Pin A0 VHV compliance required for RSWP Write/Clear operations not explicitly stated"};
constexpr BitText kBankedVhvBit = {5, "VHV on A0 is supported for SWP operations (default)",
                                   "VHV on A0 is not-supported for SWP operations"};
constexpr BitText kRangeBit = {2, "Positive and Negative Temperature", "Positive Temperature Only"};
// Each string is split right after a \xB1 or \xB0 escape. A hex escape would otherwise absorb the
// following "1", "2" or "C", which are hex digits.
constexpr BitText kAccuracyBit = {1,
                                  "\xB1"
                                  "1\xB0"
                                  "C over the active range and \xB1"
                                  "2\xB0"
                                  "C over the monitor range (Class B)",
                                  "\xB1"
                                  "2\xB0"
                                  "C over the active range and \xB1"
                                  "3\xB0"
                                  "C over the monitor range (Class C)"};
// Bit 0 likewise has one reading per chip, chosen in CapabilityLines.
constexpr BitText kSingleArrayAlarmBit = {0, "Alarm and Critical Temperature", "Critical Temperature only"};
constexpr BitText kBankedAlarmBit = {0, "Device supports interrupt capabilities (default)",
                                     "Critical Temperature only"};

// Indexed by the two bits' value.
constexpr const char* kHysteresis[] = {"Disable hysteresis",
                                       "Set hysteresis at 1.5\xB0"
                                       "C",
                                       "Set hysteresis at 3\xB0"
                                       "C",
                                       "Set hysteresis at 6\xB0"
                                       "C"};
// Indexed by capability bits 4-3: value 3 is 0.0625 degree, matching the 1/16-degree encoding, and
// 1 is 0.25; 0 and 2 have no defined meaning.
constexpr const char* kResolution[] = {"Undefined !",
                                       "LSB = 0.25\xB0"
                                       "C",
                                       "Undefined !",
                                       "LSB = 0.0625\xB0"
                                       "C"};

// The shift binds tighter than &, so this reads (value >> bit) & 1.
bool IsSet(std::uint16_t value, int bit) { return (value >> bit & 1) != 0; }

CSensorSentences::Line LineOf(const BitText& b, std::uint16_t value) {
  const bool set = IsSet(value, b.bit);
  return {b.bit, set, bus::Text(kLine, b.bit, set ? b.one : b.zero)};
}

// The array size is deduced, so the static tables and the local table in CapabilityLines both
// yield one line per entry.
template <std::size_t N>
std::vector<CSensorSentences::Line> LinesOf(const BitText (&table)[N], std::uint16_t value) {
  std::vector<CSensorSentences::Line> lines;
  for (const BitText& b : table) lines.push_back(LineOf(b, value));
  return lines;
}

// The pair is read as one index: config 0x0400 with lowBit 9 gives 0x400 >> 9 & 3 = 2, high true,
// low false, and the "3°C" hysteresis text.
CSensorSentences::Field FieldOf(const char* const (&texts)[4], std::uint16_t value, int lowBit) {
  return {IsSet(value, lowBit + 1), IsSet(value, lowBit), bus::Text("%s", texts[value >> lowBit & 3])};
}

}  // namespace

std::vector<CSensorSentences::Line> CSensorSentences::TemperatureLines(std::uint16_t temperature) {
  return LinesOf(kTemperatureBits, temperature);
}

// Bits 10-9 of the configuration register.
CSensorSentences::Field CSensorSentences::Hysteresis(std::uint16_t config) { return FieldOf(kHysteresis, config, 9); }

std::vector<CSensorSentences::Line> CSensorSentences::ConfigLines(std::uint16_t config) {
  return LinesOf(kConfigBits, config);
}

std::vector<CSensorSentences::Line> CSensorSentences::CapabilityLines(const thermal::Variant& chip,
                                                                      std::uint16_t capability) {
  const bool single = !chip.banked;
  // Six entries in fixed order: bits 7, 6, 5, 2, 1, 0, with the variant deciding bits 5 and 0.
  const BitText table[] = {kShutdownBit, kTimeoutBit,  single ? kSingleArrayVhvBit : kBankedVhvBit,
                           kRangeBit,    kAccuracyBit, single ? kSingleArrayAlarmBit : kBankedAlarmBit};
  return LinesOf(table, capability);
}

CSensorSentences::Field CSensorSentences::Resolution(std::uint16_t capability) {
  // Bits 4-3: capability 0x0018 gives 3, the 0.0625-degree text, with both boxes ticked.
  return FieldOf(kResolution, capability, 3);
}
