// The temperature sensor of a thermal-sensor chip, behind its own bus
// address: eight 16-bit registers, a measured temperature that the
// surroundings set, and the EVENT output that follows the limits as the
// configuration register says.
#pragma once

#include <cstdint>
#include <optional>

class CSimThermalSensor {
 public:
  enum Register {
    kCapability,
    kConfig,
    kAlarmUpper,
    kAlarmLower,
    kCritical,
    kTemperature,
    kManufacturer,
    kDevice,
    kCount
  };

  // Configuration register bits.
  static constexpr std::uint16_t kInterruptMode = 0x0001;
  static constexpr std::uint16_t kActiveHigh = 0x0002;
  static constexpr std::uint16_t kCriticalOnly = 0x0004;
  static constexpr std::uint16_t kEventEnable = 0x0008;
  static constexpr std::uint16_t kEventStatus = 0x0010;
  static constexpr std::uint16_t kClearEvent = 0x0020;
  static constexpr std::uint16_t kAlarmLock = 0x0040;
  static constexpr std::uint16_t kCriticalLock = 0x0080;
  static constexpr std::uint16_t kShutdown = 0x0100;
  // Temperature register flags above the 13-bit reading.
  static constexpr std::uint16_t kAboveCritical = 0x8000;
  static constexpr std::uint16_t kAboveWindow = 0x4000;
  static constexpr std::uint16_t kBelowWindow = 0x2000;

  static constexpr std::uint16_t kCapabilities = 0x007F;
  static constexpr std::uint16_t kManufacturerId = 0x4B54;

  /// sixteenths: the temperature around the chip in 1/16 °C.
  CSimThermalSensor(std::uint16_t deviceRevision, int sixteenths);

  /// Power-on reset: the writable registers return to 0 and the locks open.
  void PowerOn();
  /// The temperature around the chip in 1/16 °C (kept within the 13-bit
  /// range); a sensor that is shut down keeps showing the last measurement.
  void SetTemperature(int sixteenths);
  /// The register's value; 0xFFFF for an index past the last register.
  std::uint16_t Read(unsigned index) const;
  /// False when no register has that index. Writes to read-only registers
  /// and to locked limits are taken and ignored.
  bool Write(unsigned index, std::uint16_t value);
  /// The level the EVENT output drives, none while the output is disabled.
  std::optional<bool> EventPin() const;

 private:
  /// Measures again (unless shut down) and updates the event.
  void Update();
  int Limit(Register r) const;

  std::uint16_t deviceRevision_;
  int surroundings_;
  int measured_;
  std::uint16_t config_ = 0;
  std::uint16_t limits_[kCount] = {};
  bool asserted_ = false;
  bool latched_ = false;
  bool wasOutsideWindow_ = false;
};
