// Everything the thermal sensor dialog shows, as its logic last set it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "SensorRegisters.h"
#include "SensorSentences.h"

class CSensorView {
 public:
  enum EventState { kEventDisabled, kEventHigh, kEventLow };

  std::u16string temperature;
  /// The limits' texts, by CSensorRegisters::Limit.
  std::array<std::u16string, CSensorRegisters::kLimits> limits;
  std::u16string config;
  std::u16string capability;
  std::u16string manufacturerId;
  std::u16string deviceRevision;

  int thermometer = 0;
  std::u16string thermometerText;
  /// Slider positions and the texts under them, by CSensorRegisters::Limit.
  std::array<int, CSensorRegisters::kLimits> sliders{};
  std::array<std::u16string, CSensorRegisters::kLimits> sliderTexts;

  std::vector<CSensorSentences::Line> temperatureLines;
  CSensorSentences::Field hysteresis{};
  std::vector<CSensorSentences::Line> configLines;
  std::vector<CSensorSentences::Line> capabilityLines;
  CSensorSentences::Field resolution{};

  /// Also the index of the lamp image: grey, green, red.
  EventState eventState = kEventDisabled;
  std::u16string eventText;
};
