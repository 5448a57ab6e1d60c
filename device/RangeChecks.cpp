/*
 * Each check reads its limits from the settings, compares the candidate as an unsigned 32-bit
 * number and, on refusal, logs one formatted line through Refuse and returns false. The two
 * helpers cover the two shapes of check: a start address whose block must fit inside the memory,
 * and a block size that must fit behind a start. The public checks differ only in the setting keys
 * and the messages they pass.
 */
#include "device/RangeChecks.h"

#include <cmath>

#include "app/host/Host.h"
#include "app/text/Format.h"

using calvex::Format;

namespace checks {

namespace {

// Addresses, sizes and banks compare as unsigned 32-bit numbers, so a negative
// candidate is a very large one; sums are taken in 64 bits and never wrap.
std::uint32_t Setting(const CObjProperties& settings, std::u16string_view key) {
  // A negative setting or candidate turns into a large number here, for example -1 into
  // 0xFFFFFFFF, and so fails any upper bound.
  return static_cast<std::uint32_t>(settings.IntOf(key));
}

// Returns false so that each check can return the result of Refuse directly.
bool Refuse(const std::u16string& line) {
  Host().Log(line);
  return false;
}

// A start address within the memory whose block, of the size named by sizeKey,
// still fits.
bool StartWithBlock(const CObjProperties& settings, std::int32_t candidate, std::u16string_view sizeKey,
                    const char16_t* tooBig, const char16_t* plusBlock) {
  // With MemorySize 256 and a block of 64, a candidate of 200 passes the first test, but 200 + 64
  // = 264 > 256 is refused, and the message gives 192 as the largest start accepted.
  const auto v = static_cast<std::uint32_t>(candidate);
  const std::uint32_t m = Setting(settings, u"MemorySize");
  const std::uint32_t b = Setting(settings, sizeKey);
  if (v >= m) return Refuse(Format(tooBig, v, v, m, m));
  if (std::uint64_t{v} + b > m) return Refuse(Format(plusBlock, v, v, m, b, m - b, m - b));
  return true;
}

// A block size that fits behind the start address named by startKey.
bool SizeAfterStart(const CObjProperties& settings, std::int32_t candidate, std::u16string_view startKey,
                    const char16_t* message) {
  const auto v = static_cast<std::uint32_t>(candidate);
  const std::uint32_t m = Setting(settings, u"MemorySize");
  const std::uint32_t s = Setting(settings, startKey);
  // With MemorySize 256 and a start of 100, a size of 200 gives 300 > 256 and is refused, with 156
  // as the largest size accepted. A size of 156 ends exactly at the memory's end and passes.
  if (std::uint64_t{v} + s > m) return Refuse(Format(message, v, v, m, s, m - s, m - s));
  return true;
}

}  // namespace

bool DeviceStartAddress(const CObjProperties& settings, std::int32_t candidate) {
  return StartWithBlock(settings, candidate, u"DeviceSize", kStartTooBig, kStartPlusBlock);
}

bool DeviceSize(const CObjProperties& settings, std::int32_t candidate) {
  return SizeAfterStart(settings, candidate, u"DeviceStartAddress", kDeviceSize);
}

bool DeviceBufferStart(const CObjProperties& settings, std::int32_t candidate) {
  // Uses the same limits as DeviceStartAddress, MemorySize and DeviceSize, but with the buffer's
  // messages.
  return StartWithBlock(settings, candidate, u"DeviceSize", kBufferStartTooBig, kBufferStartPlusBlock);
}

bool FillStartAddress(const CObjProperties& settings, std::int32_t candidate) {
  // The block here is BufferSize. The first refusal reuses the buffer-start message.
  return StartWithBlock(settings, candidate, u"BufferSize", kBufferStartTooBig, kFillStartPlusSize);
}

bool FillSize(const CObjProperties& settings, std::int32_t candidate) {
  return SizeAfterStart(settings, candidate, u"BufferStartAddress", kFillSize);
}

bool FillValue(const CObjProperties& settings, std::int32_t candidate) {
  const auto v = static_cast<std::uint32_t>(candidate);
  const auto w = static_cast<std::int32_t>(Setting(settings, u"WordSize"));
  // A 32-bit word takes any value. The guard also keeps the shift below from reaching 1u << 32,
  // which the language leaves undefined.
  if (w >= 32) return true;
  // A word size of 8 gives 255, so 256 is refused. A word size of zero or below accepts only 0.
  const std::uint32_t largest = w <= 0 ? 0 : (1u << w) - 1u;
  if (v > largest) return Refuse(Format(kFillValue, v, v, w, largest, largest));
  return true;
}

bool Bank(const CObjProperties& settings, std::int32_t candidate) {
  const auto v = static_cast<std::uint32_t>(candidate);
  const std::uint32_t n = Setting(settings, u"BankSize");
  // A BankSize of zero skips the check, so any bank is accepted.
  if (n == 0) return true;
  // With BankSize 2 only banks 0 and 1 pass. A negative candidate becomes a large unsigned number
  // and is refused.
  if (v > n - 1) return Refuse(Format(kBank, v, n - 1));
  return true;
}

bool SupplyVoltage(const CObjProperties& settings, double volts) {
  // The limits are truncated to hundredths, but the candidate is rounded. With MaxVCC 5.5 the
  // limit is 550: 5.504 V rounds to 550 and passes, while 5.506 V rounds to 551 and is refused.
  // Both bounds are inclusive.
  const double min = std::trunc(settings.RealOf(u"MinVCC") * 100.0);
  const double max = std::trunc(settings.RealOf(u"MaxVCC") * 100.0);
  const double candidate = std::round(volts * 100.0);
  if (candidate >= min && candidate <= max) return true;
  return Refuse(Format(kSupplyVoltage, volts, min / 100.0, max / 100.0));
}

}  // namespace checks
