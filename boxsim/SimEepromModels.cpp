/*
 * Holds the table of simulated parts and builds chips from it. FindSimEepromModel looks a name up
 * in the static table that SimEepromModels returns. MakeSimEeprom then turns a model into the chip
 * class of its bus, passing on only the fault settings that class takes.
 */
#include "boxsim/SimEepromModels.h"

#include <algorithm>

#include "boxsim/SimConfig.h"
#include "boxsim/SimThermalChip.h"
#include "boxsim/SimThreeWireEeprom.h"
#include "boxsim/SimTwoWireEeprom.h"

namespace {

using Bus = SimEepromModel::Bus;

bool SameName(std::string_view a, std::string_view b) {
  // The four-iterator equal fails on differing lengths, and only A to Z are folded, so "24c02"
  // finds 24C02 while "24C02 " does not.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace

const std::vector<SimEepromModel>& SimEepromModels() {
  // Columns follow SimEepromModel: name, bus, array size, page size, then the three-wire address
  // bits for 8-bit and 16-bit organisation.
  static const std::vector<SimEepromModel> models = {
      {"24C01", Bus::TwoWire, 128, 8, 0, 0},        {"24C02", Bus::TwoWire, 256, 8, 0, 0},
      {"24C04", Bus::TwoWire, 512, 16, 0, 0},       {"24C08", Bus::TwoWire, 1024, 16, 0, 0},
      {"24C16", Bus::TwoWire, 2048, 16, 0, 0},      {"24C32", Bus::TwoWire, 4096, 32, 0, 0},
      {"24C64", Bus::TwoWire, 8192, 32, 0, 0},      {"24C128", Bus::TwoWire, 16384, 64, 0, 0},
      {"24C256", Bus::TwoWire, 32768, 64, 0, 0},    {"24C512", Bus::TwoWire, 65536, 128, 0, 0},
      {"24C1024", Bus::TwoWire, 131072, 256, 0, 0}, {"93C46", Bus::ThreeWire, 128, 0, 7, 6},
      {"93C56", Bus::ThreeWire, 256, 0, 9, 8},      {"93C66", Bus::ThreeWire, 512, 0, 9, 8},
      {"93C76", Bus::ThreeWire, 1024, 0, 11, 10},   {"93C86", Bus::ThreeWire, 2048, 0, 11, 10},
      {"KT9120", Bus::Thermal, 256, 16, 0, 0},      {"KT9140", Bus::Thermal, 512, 16, 0, 0},
  };
  return models;
}

const SimEepromModel* FindSimEepromModel(std::string_view name) {
  const auto& models = SimEepromModels();
  const auto found =
      std::find_if(models.begin(), models.end(), [&](const SimEepromModel& m) { return SameName(m.name, name); });
  // The pointer is into the function's static table and stays valid for the whole run.
  return found == models.end() ? nullptr : &*found;
}

// KT9120 keeps 256 bytes plus the flag byte, 257 in all, while a 24C02 stays at 256.
std::uint32_t SimStateSize(const SimEepromModel& model) { return model.size + (model.bus == Bus::Thermal ? 1 : 0); }

std::unique_ptr<CSimChip> MakeSimEeprom(const SimEepromModel& model, const CSimConfig& config) {
  if (model.bus == Bus::Thermal) return std::make_unique<CSimThermalChip>(model, config.temperature);
  if (model.bus == Bus::TwoWire)
    return std::make_unique<CSimTwoWireEeprom>(model, config.nackAddress, config.twcTimeoutAddress);
  return std::make_unique<CSimThreeWireEeprom>(model, config.twcTimeoutAddress);
}
