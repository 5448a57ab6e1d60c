// pattern_bench: load and save of a 16 MiB image as HEX and as bin, timed next
// to objcopy converting the same data in the same run. The last line is
// "ratio R": the larger of our HEX load over objcopy's HEX to bin and our HEX
// save over objcopy's bin to HEX (1.0 or less is the target).
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/text/Format.h"
#include "app/host/Host.h"
#include "device/DeviceDocument.h"
#include "patterns/BufferOperations.h"
#include "patterns/PatternDocument.h"

namespace {

// 16u << 20 is 16,777,216 words; at 8 bits a word that is 16 MiB, which is the 16.0 that Row
// divides by.
constexpr std::uint32_t kWords = 16u << 20;

// A main window that shows nothing.
class QuietUser : public CUserInteraction {
 public:
  // A prompt is printed and answered Ok at once, so no dialog can stall a timed step.
  MsgAnswer MessageBox(const std::u16string& text, MsgIcon, MsgButtons) override {
    std::fprintf(stderr, "%s\n", calvex::ToUtf8(text).c_str());
    return MsgAnswer::Ok;
  }
  void LogLine(const std::u16string& text) override {
    // Only log lines that start with "ERROR" reach stderr, so progress chatter stays out of the
    // printed table.
    if (text.starts_with(u"ERROR")) std::fprintf(stderr, "%s\n", calvex::ToUtf8(text).c_str());
  }
  void SetProgress(const std::u16string&, int) override {}
  void SetCaption(const std::u16string&) override {}
  void WaitCursor(bool) override {}
};

// run() is called before `&& ok`, so every step runs and is timed even after an earlier failure,
// while a single false keeps ok false for the rest of the run.
double Seconds(const std::function<bool()>& run, bool& ok) {
  const auto start = std::chrono::steady_clock::now();
  ok = run() && ok;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool SameAsDut() {
  const CBuffer& dut = Host().DutBuffer();
  const CBuffer& pattern = Host().PatternBuffer();
  // The sizes are compared first so that the loop reads both buffers only up to a common length.
  if (pattern.Size() != dut.Size()) return false;
  for (std::uint32_t i = 0; i < dut.Size(); ++i) {
    if (pattern.Read(i) != dut.Read(i)) return false;
  }
  return true;
}

bool SameFiles(const std::string& a, const std::string& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  // The four-iterator std::equal returns false when the lengths differ; a file that fails to open
  // gives an empty range.
  return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
}

void Row(const char* what, double seconds) {
  // The speed is 16 MiB over the time taken: 0.5 s gives 32.0 MiB/s.
  std::printf("%-34s %8.3f s  %7.1f MiB/s of image\n", what, seconds, 16.0 / seconds);
}

}  // namespace

int main() {
  QuietUser user;
  Host().AttachUi(&user);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("calvex-pattern-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = [&](const char* name) { return (dir / name).string(); };
  // The device file sets MemorySize to kWords with 8-bit words; it is loaded and added to the host
  // before the DUT buffer is filled.
  std::ofstream(path("bench.dev")) << "Manufacturer = Bench\nName = B16M\nPinCount = 8\n_CanUse = TWINLINE,\n"
                                   << "MemorySize = " << kWords << "\nWordSize = 8\nMaxVCC = 5.5\nMinVCC = 1.8\n";
  CDeviceDocument device;
  if (!device.Load(calvex::FromUtf8(path("bench.dev")))) return 1;
  Host().AddDocument(&device);

  CBuffer& dut = Host().DutBuffer();
  std::uint32_t x = 0x12345678;
  for (std::uint32_t i = 0; i < kWords; ++i) {
    // A linear congruential step modulo 2^32 from a fixed seed, so every run writes the same
    // image; the top 8 bits are kept because the low bits of such a generator repeat quickly.
    x = x * 1664525u + 1013904223u;
    dut.Write(i, x >> 24);
  }
  bool ok = true;
  CPatternDocument pattern(CPatternDocument::Kind::Hex);
  pattern.New(u"Hex1");
  bufferops::CopyToPattern();

  const std::u16string hexFile = calvex::FromUtf8(path("image.hex"));
  const std::u16string binFile = calvex::FromUtf8(path("image.bin"));
  // Both files are saved before any load, because the loads below read them back and compare the
  // result with the DUT buffer.
  const double saveHex = Seconds([&] { return pattern.Save(hexFile); }, ok);
  const double saveBin =
      Seconds([&] { return CPatternDocument::SavePattern(CPatternDocument::Kind::Bin, binFile); }, ok);
  // The HEX load time includes ReadToEnd and the word-by-word comparison.
  const double loadHex = Seconds([&] { return pattern.Open(hexFile) && pattern.ReadToEnd() && SameAsDut(); }, ok);
  CPatternDocument bin(CPatternDocument::Kind::Bin);
  const double loadBin = Seconds([&] { return bin.Open(binFile) && SameAsDut(); }, ok);
  // Checking the loaded words is part of the two load figures above; it is a
  // few milliseconds against the parsing.
  std::printf("image: %u words of 8 bits (16 MiB), HEX file %.1f MiB\n", kWords,
              static_cast<double>(std::filesystem::file_size(path("image.hex"))) / (1 << 20));
  Row("save HEX", saveHex);
  Row("save bin", saveBin);
  Row("load HEX", loadHex);
  Row("load bin", loadBin);

  double ratio = 0;
  // `command -v` exits with 0 only when objcopy is on PATH; otherwise ratio stays 0 and the last
  // line reads "ratio n/a".
  if (std::system("command -v objcopy >/dev/null 2>&1") == 0) {
    // The paths are single-quoted so that a temp directory containing spaces stays one shell
    // argument.
    const std::string toBin = "objcopy -I ihex -O binary '" + path("image.hex") + "' '" + path("peer.bin") + "'";
    const std::string toHex = "objcopy -I binary -O ihex '" + path("image.bin") + "' '" + path("peer.hex") + "'";
    // These times include starting the shell through std::system, so they are a slight
    // overestimate of objcopy itself.
    const double peerToBin = Seconds([&] { return std::system(toBin.c_str()) == 0; }, ok);
    const double peerToHex = Seconds([&] { return std::system(toHex.c_str()) == 0; }, ok);
    // objcopy's binary must match ours byte for byte, or the run is reported WRONG.
    ok = SameFiles(path("peer.bin"), path("image.bin")) && ok;
    const double loadPeer =
        Seconds([&] { return pattern.Open(calvex::FromUtf8(path("peer.hex"))) && SameAsDut(); }, ok);
    Row("objcopy HEX -> bin", peerToBin);
    Row("objcopy bin -> HEX", peerToHex);
    Row("load objcopy's HEX", loadPeer);
    std::printf("HEX load / objcopy HEX->bin  %.3f\n", loadHex / peerToBin);
    std::printf("HEX save / objcopy bin->HEX  %.3f\n", saveHex / peerToHex);
    // The worse of the two ratios is reported: load 0.8 / 1.0 and save 1.2 / 1.0 give "ratio
    // 1.20".
    ratio = std::max(loadHex / peerToBin, saveHex / peerToHex);
  } else {
    std::printf("note: objcopy is not installed; the peer figures are left out\n");
  }
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  // On Linux ru_maxrss is in KiB, so dividing by 1024 gives MiB; the reference is 2 × 5 × 16 Mi
  // bytes = 160 MiB.
  std::printf("peak memory %.1f MiB (two buffers of 5 bytes a word: %.1f MiB)\n", usage.ru_maxrss / 1024.0,
              2.0 * 5 * kWords / (1 << 20));
  std::printf("results %s\n", ok ? "checked" : "WRONG");
  // The device and the UI are detached before the files are removed; the ratio is printed last so
  // that a script can read the final line.
  Host().RemoveDocument(&device);
  Host().AttachUi(nullptr);
  std::filesystem::remove_all(dir);
  if (ratio > 0)
    std::printf("ratio %.2f\n", ratio);
  else
    std::printf("ratio n/a\n");
  // The exit status is 1 when any timed step or comparison failed.
  return ok ? 0 : 1;
}
