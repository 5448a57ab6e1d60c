// The sensor's registers and the arithmetic on their values: the 13-bit
// temperature encoding in 1/16 degree, and its place on the thermometer bar
// and on the limit sliders.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class CSensorRegisters {
 public:
  // Register indexes at the sensor's bus address.
  static constexpr int kCapability = 0;
  static constexpr int kConfig = 1;
  static constexpr int kAlarmUpper = 2;
  static constexpr int kAlarmLower = 3;
  static constexpr int kCritical = 4;
  static constexpr int kTemperature = 5;
  static constexpr int kManufacturerId = 6;
  static constexpr int kDeviceRevision = 7;
  static constexpr std::uint8_t kBusAddress = 0x30;

  /// The three temperature limits, each with a register and a slider.
  enum Limit { kAlarmUpperLimit, kAlarmLowerLimit, kCriticalLimit, kLimits };
  static constexpr int kLimitRegister[kLimits] = {kAlarmUpper, kAlarmLower, kCritical};

  /// Thermometer bar and sliders run over 0-180, the range -55 to +125 degrees.
  static constexpr int kScaleTop = 180;
  static constexpr int kHottest = 125;
  static constexpr int kColdest = -55;
  /// The coldest and the hottest temperatures the 13 bits can hold.
  static constexpr float kLowestValue = -256.0f;
  static constexpr float kHighestValue = 255.9375f;

  /// The temperature of a register value: bits 12-0 in 1/16 degree, bit 12
  /// the sign; bits 15-13 are flags.
  static float Temperature(std::uint16_t value);
  /// The register value of a temperature in 1/16 degree, truncated; nothing
  /// outside -55 to +125 degrees, where the 13 bits would wrap or the chip's
  /// range ends.
  static std::optional<std::uint16_t> Encode(float degrees);
  /// Whether bits 12-0 lie within -55 to +125 degrees.
  static bool IsValid(std::uint16_t value);
  /// A limit typed by the user, read as a number ahead of any other
  /// characters; nothing when it is not a number or out of range.
  static std::optional<std::uint16_t> ParseLimit(const std::u16string& text);

  /// The thermometer bar's position for a temperature and the whole degrees
  /// shown under it, both kept within the bar.
  static int ThermometerPosition(float degrees);
  static int ThermometerDegrees(float degrees);
  /// The slider position of a temperature (the top is the hottest), within
  /// the slider.
  static int SliderPosition(float degrees);
  /// The whole degrees a slider position stands for.
  static int SliderDegrees(int position) { return kHottest - position; }
};
