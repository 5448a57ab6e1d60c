// The software write protection of the thermal-sensor chips' memory. A
// protect command writes one data byte to a reserved bus address, most of
// them with the high voltage on A0; a protection is set exactly when the chip
// no longer acknowledges its address.
#pragma once

#include <cstdint>
#include <string>

#include "SensorBox.h"
#include "ThermalProtocol.h"

class CWriteProtection {
 public:
  static constexpr int kBlocks = 4;
  /// The time the chip needs after a protect command.
  static constexpr int kSettleMs = 500;

  /// `pageSize` is the transfer size restored for the memory array after
  /// every command.
  CWriteProtection(CSensorBox& box, const thermal::Variant& chip, std::uint8_t pageSize)
      : box_(box), chip_(chip), pageSize_(pageSize) {}

  const thermal::Variant& Chip() const { return chip_; }

  // The reversible and the permanent protection of the single-array chip.
  bool ReadRswp();
  bool ReadPswp();
  void SetRswp();
  void ClearRswp();
  void SetPswp();

  // The protections of blocks 0-3 of the two-bank chip.
  bool ReadSwp(int block);
  void SetSwp(int block);
  void ClearAllSwp();

 private:
  /// Probes the address after the pin test: true when it is protected. The
  /// flag's state is logged when the probe went out.
  bool ReadFlag(std::uint8_t address, bool highVoltage, const std::string& flag);
  /// Runs one protect command after the pin test and restores the memory
  /// array afterwards; the action is logged as done when the command went out.
  void Protect(std::uint8_t address, bool highVoltage, int secondConfig, const std::string& action);

  CSensorBox& box_;
  thermal::Variant chip_;
  std::uint8_t pageSize_;
};
