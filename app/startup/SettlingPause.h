// The pause before the box is first looked for gives the USB driver time to
// settle. It counts from when the driver was opened, so that the start-up
// work done meanwhile (building the main window) takes place within it
// rather than before it. Log lines and the order of the steps stay as they
// are: only the sleep is shorter by the time that work took.
#pragma once

#include <chrono>
#include <functional>

class CSettlingPause {
 public:
  using Clock = std::chrono::steady_clock;

  /// The real clock and sleep.
  explicit CSettlingPause(Clock::time_point driverOpened);
  CSettlingPause(Clock::time_point driverOpened, std::function<Clock::time_point()> now,
                 std::function<void(Clock::duration)> sleep);

  /// The first pause waits until `ms` milliseconds have passed since the
  /// driver was opened; any later one waits its full length.
  void operator()(int ms);

 private:
  Clock::time_point from_;
  bool counted_ = false;
  std::function<Clock::time_point()> now_;
  std::function<void(Clock::duration)> sleep_;
};
