// A pattern file read as calvex-cli reads one from its standard input, into
// the pattern buffer of a current device. The first input byte picks the
// device's geometry, so that every pattern size and word size meets every
// file. Built twice: for HEX files and for bin files.
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/host/Host.h"
#include "app/text/Format.h"
#include "device/DeviceDocument.h"
#include "fuzz/FuzzSession.h"
#include "fuzz/ScratchFile.h"
#include "patterns/InputFile.h"
#include "patterns/PatternDocument.h"

namespace {

#ifdef CALVEX_FUZZ_BIN
constexpr CPatternDocument::Kind kKind = CPatternDocument::Kind::Bin;
#else
constexpr CPatternDocument::Kind kKind = CPatternDocument::Kind::Hex;
#endif

struct Geometry {
  std::uint32_t words;
  int wordSize;
};
// Pattern sizes from one word to past the 16-bit address space of a HEX
// record, each with 8-, 16- and 32-bit words.
constexpr std::array<Geometry, 12> kGeometries = {{{1, 8},
                                                   {1, 16},
                                                   {1, 32},
                                                   {256, 8},
                                                   {256, 16},
                                                   {256, 32},
                                                   {4096, 8},
                                                   {4096, 16},
                                                   {4096, 32},
                                                   {70000, 8},
                                                   {70000, 16},
                                                   {70000, 32}}};

[[noreturn]] void Fatal(const char* what) {
  std::perror(what);
  std::abort();
}

class Target {
 public:
  Target() : memory_(memfd_create("pattern", 0)) {
    if (memory_ < 0) Fatal("memfd_create");
  }
  ~Target() { ::close(memory_); }

  /// The current device with this geometry, opened anew only when it changes.
  void UseDevice(std::size_t index) {
    if (device_ && index == current_) return;
    const Geometry& g = kGeometries[index];
    const std::string text =
        "Manufacturer = Fuzz\nName = F\nPinCount = 8\n_CanUse = NONE,\nMemorySize = " + std::to_string(g.words) +
        "\nWordSize = " + std::to_string(g.wordSize) + "\nPageSize = 8\nMaxVCC = 5.5\nMinVCC = 1.8\n";
    device_ = std::make_unique<CDeviceDocument>();
    if (!device_->Load(description_.Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())))
      Fatal("the device of the pattern does not load");
    Host().AddDocument(device_.get());
    current_ = index;
  }
  /// The input as the standard input of calvex-cli.
  void Read(const std::uint8_t* data, std::size_t size) {
    if (ftruncate(memory_, 0) != 0 || pwrite(memory_, data, size, 0) != static_cast<ssize_t>(size) ||
        lseek(memory_, 0, SEEK_SET) != 0)
      Fatal("pattern input");
    CInputFile file;
    file.Attach(memory_);
    CPatternDocument pattern(kKind);
    if (pattern.Open(u"-", file)) pattern.Close();
  }

 private:
  FuzzSession session_;
  ScratchFile description_{"pattern-device.dev"};
  std::unique_ptr<CDeviceDocument> device_;
  std::size_t current_ = 0;
  int memory_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Target target;
  if (size == 0) return 0;
  target.UseDevice(data[0] % kGeometries.size());
  target.Read(data + 1, size - 1);
  return 0;
}
