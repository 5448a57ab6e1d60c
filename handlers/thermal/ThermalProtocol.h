// The thermal-sensor handlers' own requests and checks, apart from the
// device functions so that they can be checked on their own. The memory
// array is a 256-byte two-wire EEPROM, so its reads, writes and set-device
// command are the two-wire handler's.
#pragma once

#include <cstdint>

#include "../common/BusHandler.h"

namespace thermal {

inline constexpr std::uint8_t kProbe = 0x94;
inline constexpr int kProbeReplyLength = 1;
/// The box's memory-size code of a 256-byte part, sent with every set-device command.
inline constexpr std::uint8_t kDeviceTypeCode = 2;
inline constexpr std::uint8_t kArrayAddress = 0xA0;
inline constexpr std::uint8_t kBank0Address = 0x6C;
inline constexpr std::uint8_t kBank1Address = 0x6E;
/// Reply byte of a probe that was not acknowledged, as a lost reply reads.
inline constexpr std::uint8_t kNotAcknowledged = 1;
inline constexpr int kBanks = 2;

inline constexpr bus::PinNames kPins = {" A0  ", " A1  ", " A2  ", " SDA  ", " SCL  ", " EV  "};

inline constexpr char kNoTypVcc[] = "TypVCC property (DEV_PROP_TYP_VCC) isn't defined !";
inline constexpr char kTypOutside[] = "The Typical VCC is outside the MaxVCC / MinVCC range!";
inline constexpr char kNoBankSize[] = "Number of memory banks property (SPD pages) (DEV_PROP_BANK_SIZE)isn't defined !";
inline constexpr char kBadBankSize[] = "Invalid number of memory banks (SPD pages) (read '%s' as '%d')";
inline constexpr char kBankFailed[] = "Could not swap to bank %d !";

/// The two plug-ins built from one source.
struct Variant {
  const char* name;
  /// Two 256-byte banks selected by bank-select commands, else one array.
  bool banked;
};
inline constexpr Variant kKT9120 = {"KT9120", false};
inline constexpr Variant kKT9140 = {"KT9140", true};

/// The address probe: the box sends the address byte and answers whether
/// the chip acknowledged it.
bus::Request ProbeRequest(std::uint8_t address);
/// The bus address that selects the bank: bank 0 or any other.
std::uint8_t BankAddress(int bank);

}  // namespace thermal
