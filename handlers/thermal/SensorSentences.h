// The sentence that explains each bit of the sensor's temperature,
// configuration and capability registers, and whether its check box is
// ticked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ThermalProtocol.h"

class CSensorSentences {
 public:
  /// One bit with its own check box: "Dnn = " and the sentence for its value.
  struct Line {
    int bit;
    bool checked;
    std::u16string text;
  };
  /// Two bits read together, each with a check box, and one sentence.
  struct Field {
    bool high;
    bool low;
    std::u16string text;
  };

  /// Bits 15, 14, 13 of the temperature register.
  static std::vector<Line> TemperatureLines(std::uint16_t temperature);
  /// Bits 10-9 of the configuration register.
  static Field Hysteresis(std::uint16_t config);
  /// Bits 8 down to 0 of the configuration register.
  static std::vector<Line> ConfigLines(std::uint16_t config);
  /// Bits 7, 6, 5, 2, 1, 0 of the capability register.
  static std::vector<Line> CapabilityLines(const thermal::Variant& chip, std::uint16_t capability);
  /// Bits 4-3 of the capability register.
  static Field Resolution(std::uint16_t capability);
};
