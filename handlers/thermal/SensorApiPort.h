// The thermal-sensor logic's port in the plug-in: the box, the operation
// settings and the output pane through the plug-in API.
#pragma once

#include "SensorPort.h"

class CSensorApiPort : public CSensorPort {
 public:
  bool OpenPipes() override;
  void ClosePipes() override;
  void Exchange(bus::Request& request, std::uint8_t* reply, int replyLength) override;
  void SetVcc(int millivolts) override;
  void SetConfig(int a, int b, int c, int d, int e) override;
  bool ReadPin() override;
  bool CheckPins() override;
  int DeviceVccMv() override;
  void Log(const std::u16string& line) override;
  void Busy(bool on) override;
  void Pause(int milliseconds) override;
};
