// The box commands of the thermal-sensor chips that the write protection and
// the sensor registers use: socket power, device selection, the register
// transfers of the sensor, the address probe and the protect command.
#pragma once

#include <cstdint>
#include <optional>

#include "SensorPort.h"

class CSensorBox {
 public:
  static constexpr int kRegisterBytes = 2;
  /// The socket wired for the two-wire bus.
  static constexpr int kSocketConfig = 0x74;
  /// The same with the pin that clears the reversible protection.
  static constexpr int kClearConfig = 0x72;
  /// The socket while the box reads the EVENT pin.
  static constexpr int kEventConfig = 2;

  CSensorBox(CSensorPort& port, std::uint8_t deviceTypeCode) : port_(port), deviceTypeCode_(deviceTypeCode) {}

  CSensorPort& Port() { return port_; }

  /// Powers the socket: first unpowered and configured, then configured
  /// again with the second pin configuration and, when asked, the high
  /// voltage on A0, then powered with the operation supply.
  void PowerUp(bool highVoltageOnA0, int secondConfig = kSocketConfig);
  /// The socket unpowered and idle.
  void PowerDown();
  /// Selects the bus address and transfer size in the box. With
  /// `checkReply` a reply that does not echo the device type is logged.
  void SetDevice(std::uint8_t select, std::uint8_t transferSize, bool checkReply = true);
  /// A sensor register; nothing when the pipes do not open. A missing
  /// acknowledge is logged and the reply's value returned anyway.
  std::optional<std::uint16_t> ReadRegister(int index);
  /// Logs the write and writes the register; a missing acknowledge is logged.
  void WriteRegister(int index, std::uint16_t value);
  /// Whether the chip acknowledges the bus address; nothing when the pipes
  /// do not open.
  std::optional<bool> Acknowledges(std::uint8_t address);
  /// The same over pipes the caller opened.
  bool Probe(std::uint8_t address);
  /// One data byte 0 at word address 0 of the selected bus address, the
  /// form of every protect command; false when the pipes do not open.
  bool SendProtectCommand();
  /// Reads the EVENT pin between the two socket configurations it needs.
  bool EventPinHigh();

 private:
  /// One command between opening and closing the pipes; false when they do
  /// not open.
  bool Send(bus::Request& request, std::uint8_t* reply, int replyLength);

  CSensorPort& port_;
  std::uint8_t deviceTypeCode_;
};
