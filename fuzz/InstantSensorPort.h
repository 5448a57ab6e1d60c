// The plug-in's sensor port without the waits for the chip: a fuzzed box
// answers at once.
#pragma once

#include "handlers/thermal/SensorApiPort.h"

class InstantSensorPort : public CSensorApiPort {
 public:
  void Pause(int) override {}
};
