// The thermal-sensor handler plug-in, built once for each chip: one object
// per loaded plug-in, which registers the handler when the library is loaded
// and removes it when the library is unloaded. The socket and device
// selection go through the same box commands as the protection and sensor
// functions.
#pragma once

#include <cstdint>

#include "CalvexApi.h"
#include "SensorApiPort.h"
#include "SensorBox.h"

class CThermalApp {
 public:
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

  /// Switches the two-bank part to the bank, over pipes the caller opened.
  static void SelectBank(int bank);

 private:
  /// The box commands over the plug-in API for the device type accepted last.
  static CSensorBox Box();
  /// The set-device command for the current bus address.
  static void SetDeviceType(std::uint8_t transferSize);
  /// Reads, or with verify compares, the operation's range.
  static void ReadPass(bool verify);
  /// Writes the operation's range.
  static void WritePass();
  /// The pin test with the EVENT pin.
  static bool PinsPass();

  CalvexHandle handle_ = nullptr;
  CSensorApiPort port_;
  unsigned pageSize_ = 0;
  std::uint8_t deviceTypeCode_ = 0;
  std::uint8_t busAddress_ = 0;
};
