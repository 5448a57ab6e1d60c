// A two-wire serial EEPROM in the socket, with the box's side of the bus:
// the box addresses it as the last set-device command described it.
#pragma once

#include "boxsim/SimChip.h"
#include "boxsim/SimEepromModels.h"

class CSimTwoWireEeprom : public CSimChip {
 public:
  /// nackAddress and twcTimeoutAddress (-1 for none) are faults: a read over
  /// the one is not acknowledged, a write over the other never completes.
  CSimTwoWireEeprom(const SimEepromModel& model, int nackAddress, int twcTimeoutAddress);

  std::vector<std::uint8_t> Execute(const std::uint8_t* frame) override;
  void SocketChanged(std::uint16_t vccCode, const std::array<std::uint8_t, 5>& config) override;
  std::string Name() const override { return model_.name; }
  std::vector<std::uint8_t>* Memory() override { return &memory_; }

  /// Completed write cycles since the chip was made.
  unsigned WriteCycles() const { return writeCycles_; }

 private:
  /// True when the chip answers on the bus at the box's addressing.
  bool Answers() const;
  bool Covers(int address, std::uint32_t from, std::uint32_t count) const;
  std::vector<std::uint8_t> Read(std::uint32_t address, std::uint32_t count) const;
  std::uint8_t Write(std::uint32_t address, std::uint32_t count, const std::uint8_t* data);

  SimEepromModel model_;
  int nackAddress_;
  int twcTimeoutAddress_;
  std::vector<std::uint8_t> memory_;
  bool powered_ = false;
  bool onBus_ = false;
  bool writeProtected_ = true;
  /// What the box was told by the set-device command: 0 before any.
  std::uint32_t boxSize_ = 0;
  std::uint8_t boxSelect_ = 0;
  unsigned writeCycles_ = 0;
};
