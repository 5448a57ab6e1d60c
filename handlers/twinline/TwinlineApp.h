// The two-wire EEPROM handler plug-in: one object per loaded plug-in, which
// registers the handler when the library is loaded and removes it when the
// library is unloaded.
#pragma once

#include <cstdint>

#include "CalvexApi.h"

class CTwinlineApp {
 public:
  CTwinlineApp();
  ~CTwinlineApp();
  CTwinlineApp(const CTwinlineApp&) = delete;
  CTwinlineApp& operator=(const CTwinlineApp&) = delete;

  static int Read();
  static int Write();
  static int Verify();
  static int OpensShorts();
  static int AfterDeviceLoad();

 private:
  static void SetDevice(std::uint8_t transferSize);
  static void PowerUp(unsigned supplyMv);
  static void PowerDown();
  /// Reads, or with verify compares, the operation's range.
  static void ReadPass(bool verify);
  /// Writes the operation's range.
  static void WritePass();

  CalvexHandle handle_ = nullptr;
  unsigned pageSize_ = 0;
  std::uint8_t memorySizeCode_ = 0;
  std::uint8_t deviceSelect_ = 0;
};
