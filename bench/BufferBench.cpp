// Throughput of the DUT buffer with one observer attached, next to a plain
// vector doing the same stores and loads. Writes are also timed with no
// observer, to show what the per-word notification costs on its own.
// Last line: ratio R (ours with the observer / plain).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "device/Buffer.h"

namespace {

constexpr std::uint32_t kWords = 16u * 1024 * 1024;
constexpr int kRounds = 9;

class CountingObserver : public CObserver {
 public:
  void Update(CObservable*, int, void*) override { ++count; }
  std::uint64_t count = 0;
};

template <typename F>
double Seconds(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

volatile std::uint64_t g_sink;

}  // namespace

int main() {
  CBuffer buffer;
  buffer.Resize(kWords);
  buffer.SetWordSize(16);
  CountingObserver observer;
  Attach(observer, buffer);

  std::vector<std::uint32_t> plain(kWords);
  std::vector<std::uint8_t> plainFlags(kWords);
  std::uint64_t plainNotes = 0;
  const std::uint32_t mask = buffer.Mask();

  const auto ourWritePass = [&] {
    for (std::uint32_t i = 0; i < kWords; ++i) buffer.Write(i, i * 7u);
  };
  const auto ourBareWritePass = [&] {
    Detach(buffer, observer);
    ourWritePass();
    Attach(observer, buffer);
  };
  const auto ourReadPass = [&] {
    std::uint64_t sum = 0;
    for (std::uint32_t i = 0; i < kWords; ++i) sum += buffer.Read(i);
    g_sink = sum;
  };
  // The plain loop stores the masked word, clears the flag and counts a
  // notification, as a write does, without the observer machinery.
  const auto plainWritePass = [&] {
    for (std::uint32_t i = 0; i < kWords; ++i) {
      plain[i] = (i * 7u) & mask;
      plainFlags[i] = 0;
      ++plainNotes;
    }
    g_sink = plainNotes;
  };
  const auto plainReadPass = [&] {
    std::uint64_t sum = 0;
    for (std::uint32_t i = 0; i < kWords; ++i) sum += plain[i] & mask;
    g_sink = sum;
  };
  // Rounds alternate between the four passes, so that a busy moment of the
  // machine hits all of them alike; each keeps its best time.
  double ourWrite = 1e9, ourBareWrite = 1e9, ourRead = 1e9, plainWrite = 1e9, plainRead = 1e9;
  for (int r = 0; r < kRounds; ++r) {
    ourWrite = std::min(ourWrite, Seconds(ourWritePass));
    ourBareWrite = std::min(ourBareWrite, Seconds(ourBareWritePass));
    ourRead = std::min(ourRead, Seconds(ourReadPass));
    plainWrite = std::min(plainWrite, Seconds(plainWritePass));
    plainRead = std::min(plainRead, Seconds(plainReadPass));
  }

  const double mwords = kWords / 1e6;
  std::printf("words %u, observer notified %llu times\n", kWords, static_cast<unsigned long long>(observer.count));
  std::printf("CBuffer write+notify  %8.1f Mwords/s  (%.3f s)\n", mwords / ourWrite, ourWrite);
  std::printf("CBuffer write, detached %8.1f Mwords/s  (%.3f s)\n", mwords / ourBareWrite, ourBareWrite);
  std::printf("CBuffer read          %8.1f Mwords/s  (%.3f s)\n", mwords / ourRead, ourRead);
  std::printf("vector  write         %8.1f Mwords/s  (%.3f s)\n", mwords / plainWrite, plainWrite);
  std::printf("vector  read          %8.1f Mwords/s  (%.3f s)\n", mwords / plainRead, plainRead);
  std::printf("ratio with the observer detached %.2f\n", (ourBareWrite + ourRead) / (plainWrite + plainRead));
  std::printf("ratio %.2f\n", (ourWrite + ourRead) / (plainWrite + plainRead));
  return 0;
}
