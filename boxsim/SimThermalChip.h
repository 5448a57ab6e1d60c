// A thermal-sensor chip in the socket: a temperature sensor at bus address
// 0x30 and a 256-byte two-wire EEPROM at 0xA0 (two banks of it in the larger
// part), whose software write protection is set and cleared by writes to
// reserved bus addresses and read back by probing them.
//
// The one-bank part protects its lower half with a reversible flag (set at
// 0x62, cleared at 0x66, both with the high voltage on A0, the clear also
// with the address pins strapped as pin configuration 0x72 puts them) and a
// permanent one (set at 0x60). The two-bank part protects each 128-byte
// block 0-3 on its own (0x62, 0x68, 0x6A, 0x60), clears them all at 0x66,
// all with the high voltage on A0, and switches banks at 0x6C and 0x6E.
// A protected address, or a flag that is already set, is not acknowledged.
#pragma once

#include "boxsim/SimChip.h"
#include "boxsim/SimEepromModels.h"
#include "boxsim/SimThermalSensor.h"

class CSimThermalChip : public CSimChip {
 public:
  static constexpr std::uint32_t kBankSize = 256;
  static constexpr std::uint32_t kBlockSize = 128;
  static constexpr std::uint32_t kPageSize = 16;
  // Protection flags, as the state file keeps them after the banks.
  static constexpr std::uint8_t kReversible = 0x01;
  static constexpr std::uint8_t kPermanent = 0x02;

  /// sixteenths: the temperature around the chip in 1/16 °C.
  CSimThermalChip(const SimEepromModel& model, int sixteenths);

  std::vector<std::uint8_t> Execute(const std::uint8_t* frame) override;
  void SocketChanged(std::uint16_t vccCode, const std::array<std::uint8_t, 5>& config) override;
  std::optional<bool> EventPin() const override;
  std::string Name() const override { return model_.name; }
  /// The banks, then one byte of protection flags (one bank: kReversible and
  /// kPermanent; two banks: bit n protects block n).
  std::vector<std::uint8_t>* Memory() override { return &state_; }

  CSimThermalSensor& Sensor() { return sensor_; }
  unsigned Bank() const { return bank_; }

 private:
  /// Powered and wired for the two-wire bus.
  bool OnBus() const { return powered_ && onBus_; }
  bool Banked() const { return banks_ > 1; }
  std::uint8_t Flags() const { return state_.back(); }
  bool Protects(std::uint32_t address) const;
  std::vector<std::uint8_t> Read(std::uint32_t address, std::uint32_t count) const;
  std::uint8_t Write(std::uint32_t address, std::uint32_t count, const std::uint8_t* data);
  /// A reserved address on the bus: probed (data false) or written (data
  /// true, which runs the command). True when the chip acknowledges.
  bool Command(std::uint8_t address, bool data);
  /// A command that sets `flag`: refused while a flag of `refusedBy` is set
  /// or without the high voltage it needs.
  bool SetFlag(std::uint8_t flag, std::uint8_t refusedBy, bool highVoltageNeeded, bool data);

  SimEepromModel model_;
  std::uint32_t banks_;
  std::vector<std::uint8_t> state_;
  CSimThermalSensor sensor_;
  bool powered_ = false;
  bool onBus_ = false;
  bool highVoltage_ = false;
  bool clearStrap_ = false;
  unsigned bank_ = 0;
  /// What the box was told by the set-device command: 0 before any.
  std::uint8_t boxCode_ = 0;
  std::uint8_t boxSelect_ = 0;
};
