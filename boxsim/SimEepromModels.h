// The serial EEPROMs the simulated box can hold in its socket, as data.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "boxsim/SimChip.h"

struct CSimConfig;

struct SimEepromModel {
  /// Thermal: a temperature sensor with 256-byte two-wire banks.
  enum class Bus { TwoWire, ThreeWire, Thermal };
  const char* name;
  Bus bus;
  /// Bytes of the memory array.
  std::uint32_t size;
  /// Two-wire and thermal: bytes of the page buffer. Three-wire: 0.
  std::uint32_t pageSize;
  /// Three-wire: address bits in 8-bit and in 16-bit organisation. Two-wire: 0.
  std::uint8_t addressBits8;
  std::uint8_t addressBits16;
};

/// Every part, the two-wire ones by size, then the three-wire ones, then the thermal ones.
const std::vector<SimEepromModel>& SimEepromModels();
/// The part of that name (ASCII case ignored), or none.
const SimEepromModel* FindSimEepromModel(std::string_view name);
/// Bytes of the part's contents that a state file keeps: the array, and for
/// the thermal parts one more byte of protection flags.
std::uint32_t SimStateSize(const SimEepromModel& model);
/// A fresh (all ones) chip of the model, with the faults of the settings.
std::unique_ptr<CSimChip> MakeSimEeprom(const SimEepromModel& model, const CSimConfig& config);
