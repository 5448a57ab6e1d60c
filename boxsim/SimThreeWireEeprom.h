// A three-wire serial EEPROM in the socket: its ORG pin, from the pin
// configuration, picks 8- or 16-bit words; the box clocks it with the address
// length and word size of the last set-device command.
#pragma once

#include "boxsim/SimChip.h"
#include "boxsim/SimEepromModels.h"

class CSimThreeWireEeprom : public CSimChip {
 public:
  /// twcTimeoutAddress (a word address, -1 for none): a write of that word
  /// never completes.
  CSimThreeWireEeprom(const SimEepromModel& model, int twcTimeoutAddress);

  std::vector<std::uint8_t> Execute(const std::uint8_t* frame) override;
  void SocketChanged(std::uint16_t vccCode, const std::array<std::uint8_t, 5>& config) override;
  std::string Name() const override { return model_.name; }
  std::vector<std::uint8_t>* Memory() override { return &memory_; }

 private:
  /// Bytes per word as the ORG pin sets it, 0 when the socket does not drive
  /// the chip as a three-wire part at the box's address length and word size.
  std::uint32_t WordBytes() const;
  std::vector<std::uint8_t> Read(std::uint32_t word, std::uint32_t count) const;
  std::uint8_t Write(std::uint32_t word, std::uint32_t count, const std::uint8_t* data);

  SimEepromModel model_;
  int twcTimeoutAddress_;
  std::vector<std::uint8_t> memory_;
  bool powered_ = false;
  std::uint8_t pins_ = 0;
  bool onBus_ = false;
  std::uint8_t boxAddressLength_ = 0;
  std::uint8_t boxWordSize_ = 0;
};
