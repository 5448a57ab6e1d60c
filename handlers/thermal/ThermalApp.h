// The thermal-sensor handler plug-in, built once for each chip: one object
// per loaded plug-in, which registers the handler when the library is loaded
// and removes it when the library is unloaded. The socket operations are
// public for the protection and sensor functions.
#pragma once

#include <cstdint>

#include "CalvexApi.h"

class CThermalApp {
public:
  /// The pin configuration that wires the socket for the chip.
  static constexpr int kPins = 0x74;

  CThermalApp();
  ~CThermalApp();
  CThermalApp(const CThermalApp&) = delete;
  CThermalApp& operator=(const CThermalApp&) = delete;

  static int Read();
  static int Write();
  static int Verify();
  static int SoftwareProtection();
  static int ThermalSensor();
  static int OpensShorts();
  static int AfterDeviceLoad();

  /// The set-device command for the current bus address.
  static void SetDeviceType(std::uint8_t transferSize);
  /// Powers the socket at DeviceVcc, with the high voltage on A0 or not.
  static void PowerUp(bool highVoltageOnA0);
  static void PowerDown();
  /// The pin test: true when every tested pin passed.
  static bool CheckPins();
  /// Switches the two-bank part to the bank, over pipes the caller opened.
  static void SelectBank(int bank);

private:
  /// Reads, or with verify compares, the operation's range.
  static void ReadPass(bool verify);

  CalvexHandle handle_ = nullptr;
  unsigned pageSize_ = 0;
  std::uint8_t deviceTypeCode_ = 0;
  std::uint8_t busAddress_ = 0;
};
