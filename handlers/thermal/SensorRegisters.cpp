/*
 * Converts between the sensor's 16-bit temperature registers and degrees, and maps degrees onto
 * the 0-180 thermometer bar and limit sliders. Temperature decodes the 13-bit two's-complement
 * field, and Encode builds that field back from degrees, rejecting anything outside -55 to +125.
 * ParseLimit turns typed text into degrees and passes it through Encode, so typed limits obey the
 * same range. The position functions truncate through Truncate and clamp to the scale, so any
 * float, NaN included, yields a usable position.
 */
#include "SensorRegisters.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "../common/BusHandler.h"

namespace {

constexpr int kSixteenths = 16;
constexpr std::uint16_t kTemperatureBits = 0x1FFF;
constexpr std::uint16_t kSignBit = 0x1000;
// In sixteenths: 125 * 16 = 2000 and -55 * 16 = -880, the bounds Encode checks before masking.
constexpr int kHottestCode = CSensorRegisters::kHottest * kSixteenths;
constexpr int kColdestCode = CSensorRegisters::kColdest * kSixteenths;

int Clamp(int position) { return std::clamp(position, 0, CSensorRegisters::kScaleTop); }

/// Truncated toward zero; far beyond any temperature the nearest of
/// +-100000, so that the conversion is always defined.
int Truncate(float value) {
  // std::clamp passes NaN through unchanged, and converting NaN to int is undefined, so NaN maps
  // to 0 first.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, -1e5f, 1e5f));
}

}  // namespace

float CSensorRegisters::Temperature(std::uint16_t value) {
  int code = value & kTemperatureBits;
  // A set bit 12 makes the code negative: 0x1FF0 gives 8176 - 8192 = -16, so -1.0 degree; bits
  // 15-13 were already masked off.
  if (code & kSignBit) code -= kTemperatureBits + 1;
  return static_cast<float>(code) * 0.0625f;
}

std::optional<std::uint16_t> CSensorRegisters::Encode(float degrees) {
  if (!std::isfinite(degrees)) return std::nullopt;
  // Truncation is toward zero: 25.1 gives 401.6, then code 401 (0x191); -0.03 gives -0.48, then 0.
  const int code = Truncate(degrees * kSixteenths);
  if (code < kColdestCode || code > kHottestCode) return std::nullopt;
  // Negative codes wrap into 13 bits: -880 & 0x1FFF = 7312 (0x1C90), which Temperature decodes
  // back to -55.
  return static_cast<std::uint16_t>(code & kTemperatureBits);
}

bool CSensorRegisters::IsValid(std::uint16_t value) {
  const float degrees = Temperature(value);
  return degrees >= static_cast<float>(kColdest) && degrees <= static_cast<float>(kHottest);
}

std::optional<std::uint16_t> CSensorRegisters::ParseLimit(const std::u16string& text) {
  const std::string narrow = bus::Narrow(text.c_str());
  const char* first = narrow.data();
  const char* last = first + narrow.size();
  while (first != last && (*first == ' ' || (*first >= '\t' && *first <= '\r'))) ++first;
  // A plus sign is read like a number's own, and does not hide a minus.
  if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
  float degrees = 0;
  // std::from_chars skips neither white space nor a plus sign, which is why both are stepped over
  // first. It stops at the first character that cannot continue a number, so trailing text after
  // the number is ignored.
  const std::from_chars_result read = std::from_chars(first, last, degrees);
  if (read.ec != std::errc()) return std::nullopt;
  return Encode(degrees);
}

// Whole degrees offset by 55: 25.9 gives 25 + 55 = 80; -60 gives -5, clamped to 0.
int CSensorRegisters::ThermometerPosition(float degrees) { return Clamp(Truncate(degrees) - kColdest); }

int CSensorRegisters::ThermometerDegrees(float degrees) { return ThermometerPosition(degrees) + kColdest; }

// The slider runs from hottest at 0 downwards, and floor rounds negatives down: 25.9 gives 125 -
// 25 = 100, -0.5 gives 125 - (-1) = 126.
int CSensorRegisters::SliderPosition(float degrees) { return Clamp(kHottest - Truncate(std::floor(degrees))); }
