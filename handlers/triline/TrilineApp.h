// The three-wire EEPROM handler plug-in: one object per loaded plug-in, which
// registers the handler when the library is loaded and removes it when the
// library is unloaded.
#pragma once

#include <cstdint>

#include "CalvexApi.h"

class CTrilineApp {
 public:
  CTrilineApp();
  ~CTrilineApp();
  CTrilineApp(const CTrilineApp&) = delete;
  CTrilineApp& operator=(const CTrilineApp&) = delete;

  static int Read();
  static int Write();
  static int Verify();
  static int OpensShorts();
  static int AfterDeviceLoad();

 private:
  static void SetDevice(std::uint8_t burst);
  static void PowerUp();
  static void PowerDown();
  /// Reads, or with verify compares, the operation's range.
  static void ReadPass(bool verify);
  /// Writes the operation's range.
  static void WritePass();

  CalvexHandle handle_ = nullptr;
  unsigned supplyMv_ = 0;
  std::uint8_t addressLength_ = 0;
  std::uint8_t wordSize_ = 0;
};
