/*
 * Each operation takes the DUT and pattern buffers from Host() and writes word by word through
 * ForRange, which stops at the first index outside any listed buffer, so the words before it stay
 * written. Erase and fill read their sizes, start and value from the current device's properties
 * through Setting. The copies and the pattern erase log their line before they work; EraseDut and
 * FillDut log only once the whole range was written. The checksums add the words through Sum and
 * log the total.
 */
#include "patterns/BufferOperations.h"

#include "app/text/Format.h"
#include "app/host/Host.h"
#include "device/DeviceDocument.h"

using calvex::Format;

namespace bufferops {

namespace {

// A setting of the current device; missing (or no device) reads as 0.
std::int32_t Setting(std::u16string_view key) {
  const CDeviceDocument* device = Host().CurrentDevice();
  const CObjProperty* p = device ? device->Properties().Find(key) : nullptr;
  return p ? p->value.Int() : 0;
}

// Runs set(i) for i in [first, first + count) while i lies inside every one of
// the buffers; logs where it stopped otherwise.
template <typename Set>
bool ForRange(std::uint64_t first, std::uint64_t count, std::initializer_list<const CBuffer*> buffers, Set set) {
  // The end is summed in 64 bits so a start near 2^32 plus a size cannot wrap to a small end; i is
  // narrowed to 32 bits only after it passed every buffer's Size check. Example: DUT of 1024
  // words, fill from 1000 for 50: words 1000 to 1023 are written, then 1024 logs kOutsideLog and
  // false is returned.
  const std::uint64_t end = first + count;
  for (std::uint64_t i = first; i < end; ++i) {
    for (const CBuffer* b : buffers) {
      if (i >= b->Size()) {
        const char16_t* name = b == &Host().DutBuffer() ? u"DUT" : u"pattern";
        Host().Log(Format(kOutsideLog, static_cast<std::uint32_t>(i), name, b->Size()));
        return false;
      }
    }
    set(static_cast<std::uint32_t>(i));
  }
  return true;
}

std::uint32_t Sum(const CBuffer& buffer) {
  std::uint32_t sum = 0;
  // Unsigned addition, so the sum wraps modulo 2^32.
  for (std::uint32_t i = 0; i < buffer.Size(); ++i) sum += buffer.Read(i);
  return sum;
}

}  // namespace

bool CopyFromPattern() {
  CBuffer& dut = Host().DutBuffer();
  CBuffer& pattern = Host().PatternBuffer();
  Host().Log(kCopyFromPatternLog);
  // Only the DUT is checked, because the range is the pattern's own size; each word is masked by
  // both buffers' masks.
  return ForRange(0, pattern.Size(), {&dut},
                  [&](std::uint32_t i) { dut.Write(i, pattern.Read(i) & dut.Mask() & pattern.Mask()); });
}

bool CopyToPattern() {
  CBuffer& dut = Host().DutBuffer();
  CBuffer& pattern = Host().PatternBuffer();
  Host().Log(kCopyToPatternLog);
  return ForRange(0, pattern.Size(), {&dut},
                  [&](std::uint32_t i) { pattern.Write(i, dut.Read(i) & pattern.Mask() & dut.Mask()); });
}

bool ErasePattern() {
  CBuffer& pattern = Host().PatternBuffer();
  Host().Log(kErasePatternLog);
  // No buffer to check: the range is the pattern's own size.
  return ForRange(0, pattern.Size(), {}, [&](std::uint32_t i) { pattern.Write(i, pattern.Mask()); });
}

bool EraseDut() {
  CBuffer& dut = Host().DutBuffer();
  const auto size = static_cast<std::uint32_t>(Setting(u"MemorySize"));
  // The range is MemorySize, not the pattern's size, so the DUT is checked; the success line is
  // logged only when no word fell outside.
  if (!ForRange(0, size, {&dut}, [&](std::uint32_t i) { dut.Write(i, dut.Mask()); })) return false;
  Host().Log(kEraseDutLog);
  return true;
}

bool FillDut() {
  CBuffer& dut = Host().DutBuffer();
  const std::int32_t start = Setting(u"BufferStartAddress");
  const std::int32_t size = Setting(u"BufferSize");
  const std::int32_t value = Setting(u"BufferValue");
  // The value is masked by the DUT mask so it fits the word width.
  const bool filled = ForRange(static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(size), {&dut},
                               [&](std::uint32_t i) { dut.Write(i, static_cast<std::uint32_t>(value) & dut.Mask()); });
  if (!filled) return false;
  Host().Log(Format(kFillDutLog, size, value, start));
  return true;
}

std::uint32_t PatternChecksum() {
  const CBuffer& pattern = Host().PatternBuffer();
  const std::uint32_t sum = Sum(pattern);
  Host().Log(Format(kPatternChecksumLog, pattern.Size(), sum));
  return sum;
}

std::uint32_t DutChecksum() {
  const CBuffer& dut = Host().DutBuffer();
  const std::uint32_t sum = Sum(dut);
  Host().Log(Format(kDutChecksumLog, dut.Size(), sum));
  return sum;
}

}  // namespace bufferops
