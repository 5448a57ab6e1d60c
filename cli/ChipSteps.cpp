/*
 * Turns the open device's settings into an operation range and moves a pattern file into the DUT
 * buffer across it. The image is sized by watching the host's pattern buffer while the file opens.
 * LoadImage attaches a CExtent observer, opens the file, detaches it, reads to the end, and then
 * lets PlaceImage pick one of three outcomes: a whole-memory copy, a refusal, or a word-by-word
 * copy with optional padding. The other steps work on the same host state: the DUT buffer and its
 * flags, the device handlers, and the pin-test log lines.
 */
#include "cli/ChipSteps.h"

#include <unistd.h>

#include <algorithm>
#include <ostream>

#include "PinTest.h"
#include "app/host/DeviceHandlers.h"
#include "app/host/Host.h"
#include "app/text/Format.h"
#include "cli/CliContext.h"
#include "device/DeviceDocument.h"
#include "device/Observer.h"
#include "patterns/BufferOperations.h"

namespace {

// The highest pattern word a file filled, as the pattern buffer tells it.
class CExtent : public CObserver {
 public:
  // Hint 3 starts the count again. Hint 1 with data carries a word index, and the count keeps one
  // past the highest index seen, so indexes 0..99 give 100.
  void Update(CObservable*, int hint, void* data) override {
    if (hint == 3) words = 0;
    if (hint == 1 && data) words = std::max(words, *static_cast<const std::int32_t*>(data) + 1u);
  }
  std::uint32_t words = 0;
};

// A property the device lacks reads as 0.
std::uint32_t Setting(const CDeviceDocument& doc, const char16_t* name) {
  const CObjProperty* p = doc.Properties().Find(name);
  return p ? static_cast<std::uint32_t>(p->value.Int()) : 0u;
}

int PlaceImage(std::uint32_t extent, const ImageFile& file, const ChipRange& range, std::ostream& err) {
  CBuffer& dut = Host().DutBuffer();
  const CBuffer& pattern = Host().PatternBuffer();
  // An image as large as the whole memory is copied as it is, e.g. memory 1024, range 256, image
  // 1024 words. When range and memory are equal, the loop below handles it instead.
  if (extent == range.memory && range.size != range.memory) {
    return bufferops::CopyFromPattern() ? exitcode::kOk : exitcode::kFailed;
  }
  if (extent > range.size) {
    err << "calvex-cli " << file.command << ": the image holds " << extent << " words, more than the range of "
        << range.size << " words and not the whole memory of " << range.memory << "\n";
    return exitcode::kUsage;
  }
  if (extent < range.size && !file.pad) {
    err << "calvex-cli " << file.command << ": the image holds " << extent << " words, the range " << range.size
        << ": give --pad to fill the rest with all ones\n";
    return exitcode::kUsage;
  }
  // Pattern word i lands at buffer index bufferStart + i. With a range of 256 and an image of 200,
  // words 200..255 get the mask, the all-ones word. RangeFits is the check that these indexes lie
  // in the DUT buffer.
  for (std::uint32_t i = 0; i < range.size; ++i)
    dut.Write(range.bufferStart + i, i < extent ? pattern.Read(i) : dut.Mask());
  return exitcode::kOk;
}

}  // namespace

ChipRange RangeOf(const CDeviceDocument& doc) {
  return {Setting(doc, u"DeviceStartAddress"), Setting(doc, u"DeviceSize"), Setting(doc, u"DeviceBufferStartAddress"),
          Setting(doc, u"MemorySize")};
}

int LoadImage(const ImageFile& file, const ChipRange& range, std::ostream& err) {
  CPatternDocument pattern(file.kind);
  CExtent extent;
  // The observer is attached only while Open runs, so the extent counts what Open put into the
  // pattern buffer.
  Attach(extent, Host().PatternBuffer());
  bool opened = false;
  if (file.name == "-") {
    CInputFile in;
    in.Attach(STDIN_FILENO);
    opened = pattern.Open(u"-", in);
  } else {
    opened = pattern.Open(calvex::FromUtf8(file.name));
  }
  Detach(Host().PatternBuffer(), extent);
  // A failed open or read gives kFailed and leaves the DUT buffer untouched. The document is
  // closed afterwards whenever it is open.
  int status = opened && pattern.ReadToEnd() ? PlaceImage(extent.words, file, range, err) : exitcode::kFailed;
  if (pattern.IsOpen()) pattern.Close();
  return status;
}

bool RangeFits(const ChipRange& range, const std::string& command, std::ostream& err) {
  const std::uint32_t words = Host().DutBuffer().Size();
  // Compared as size <= words - bufferStart so that bufferStart + size cannot wrap. With 1024
  // words, start 1000 and size 100, the test 100 <= 24 fails.
  if (range.bufferStart <= words && range.size <= words - range.bufferStart) return true;
  err << "calvex-cli " << command << ": the range of " << range.size << " words from buffer index " << range.bufferStart
      << " passes the end of the DUT buffer of " << words << " words\n";
  return false;
}

bool RunFunction(const char16_t* name, std::ostream& err) {
  const CDeviceFunction* function = Host().Handlers().FindFunction(name);
  if (!function) {
    err << "calvex-cli: the device has no function '" << calvex::ToUtf8(name) << "'\n";
    return false;
  }
  CDeviceHandlers::Invoke(*function);
  return true;
}

std::uint32_t FlaggedWords(const ChipRange& range) {
  const CBuffer& dut = Host().DutBuffer();
  std::uint32_t count = 0;
  // Stops at the end of the buffer even when the range passes it. Each nonzero flag counts as one
  // word.
  for (std::uint32_t i = 0; i < range.size && range.bufferStart + i < dut.Size(); ++i)
    count += dut.ReadFlag(range.bufferStart + i) != 0;
  return count;
}

// The pins the pin-test line names; "all" for every tested pin.
std::vector<std::string> FailingPins(const std::vector<std::u16string>& lines) {
  std::vector<std::string> pins;
  const std::u16string all = calvex::FromUtf8(pintest::kFailsOnAll);
  const std::u16string on = calvex::FromUtf8(pintest::kFailsOn);
  for (const std::u16string& line : lines) {
    if (line == all) pins.push_back("all");
    if (!line.starts_with(on)) continue;
    std::string rest = calvex::ToUtf8(line.substr(on.size()));
    // Runs of spaces are skipped, and a name ends at the next space or at the end of the line,
    // where end is npos and the loop stops. A rest of ' 3  7' gives '3' and '7'.
    for (std::size_t at = 0; (at = rest.find_first_not_of(' ', at)) != std::string::npos;) {
      const std::size_t end = rest.find(' ', at);
      pins.push_back(rest.substr(at, end - at));
      at = end;
    }
  }
  return pins;
}
