// The settings of the simulated box, as given by --box=sim:key=value,...
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct CSimConfig {
  std::uint32_t boxId = 0x5B090001;
  std::uint16_t bootMajor = 1;
  std::uint16_t bootMinor = 2;
  /// Written into the flash where the firmware keeps its version; none keeps
  /// what the state file holds (or 5.079 without one).
  std::optional<std::pair<std::uint16_t, std::uint16_t>> firmware;
  std::uint8_t failPins = 0;
  /// Level of the read pin when no chip drives it.
  bool eventHigh = false;
  /// The temperature around a thermal-sensor chip, in 1/16 °C.
  int temperature = 25 * 16;
  std::string statePath;
  /// The part in the socket (a name of SimEepromModels), empty for none.
  std::string chip;
  /// A production line: this many fresh parts of `chip` go through the
  /// socket one after another, the socket starting empty. A part goes in once
  /// `insertAfter` pin tests found the socket empty, and comes out once
  /// `removeAfter` pin tests found it there; an empty socket fails every pin.
  unsigned chips = 0;
  unsigned insertAfter = 1;
  unsigned removeAfter = 4;
  /// With chips: only this part (1 for the first) fails the pins of failPins;
  /// 0 for every part.
  unsigned badChip = 0;

  // Faults.
  bool noBox = false;
  bool silent = false;
  unsigned shortBy = 0;
  unsigned invalidHandleAt = 0;
  /// The N-th transfer finds the box unplugged, and it stays gone.
  unsigned unplugAt = 0;
  /// The box answers this many milliseconds after a request; transfers
  /// then wait as long as they would on a real box.
  unsigned replyDelayMs = 0;
  int refuseEraseBlock = -1;
  int refuseWriteBlock = -1;
  /// A worn flash cell that keeps its value through erase and write.
  int stuckAddress = -1;
  /// The chip does not acknowledge a read of this address.
  int nackAddress = -1;
  /// A write of this chip address never ends its write cycle.
  int twcTimeoutAddress = -1;

  /// Reads "key=value,..." (the text after "sim:"). False with a reason on a
  /// key or value it does not know.
  static bool Parse(std::string_view text, CSimConfig& config, std::string& error);

  /// The keys, one per line, for --help.
  static const char* Help();
};
