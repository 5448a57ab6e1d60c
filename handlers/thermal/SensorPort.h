// What the thermal-sensor logic needs from the program and the box. The
// plug-in implements it with the plug-in API; tests implement it with a
// recording fake.
#pragma once

#include <cstdint>
#include <string>

#include "../common/BusHandler.h"

class CSensorPort {
 public:
  virtual ~CSensorPort() = default;

  /// Opens both pipes to the box: true when they are open.
  virtual bool OpenPipes() = 0;
  virtual void ClosePipes() = 0;
  /// One box command over open pipes; the reply bytes the box sent overwrite
  /// the start of `reply`.
  virtual void Exchange(bus::Request& request, std::uint8_t* reply, int replyLength) = 0;
  /// Supply voltage in millivolts; opens and closes the pipes itself.
  virtual void SetVcc(int millivolts) = 0;
  /// Pin configuration; opens and closes the pipes itself.
  virtual void SetConfig(int a, int b, int c, int d, int e) = 0;
  /// The level of the pin the box reads: true when it is high.
  virtual bool ReadPin() = 0;
  /// The pin test of every device function: true when it passed; a failure
  /// has been logged and shown to the user.
  virtual bool CheckPins() = 0;
  /// The operation supply `DeviceVcc` in millivolts.
  virtual int DeviceVccMv() = 0;
  /// A line in the output pane.
  virtual void Log(const std::u16string& line) = 0;
  /// Shows or removes the wait cursor.
  virtual void Busy(bool on) = 0;
  /// Waits for the chip.
  virtual void Pause(int milliseconds) = 0;
};
