/*
 * Implements the settling pause as a callable taking milliseconds. The clock and the sleep are
 * replaceable functions, and the flag counted_ makes only the first call count from the driver's
 * opening time.
 */
#include "app/startup/SettlingPause.h"

#include <thread>

CSettlingPause::CSettlingPause(Clock::time_point driverOpened)
    : CSettlingPause(
          driverOpened, [] { return Clock::now(); },
          [](Clock::duration length) { std::this_thread::sleep_for(length); }) {}

CSettlingPause::CSettlingPause(Clock::time_point driverOpened, std::function<Clock::time_point()> now,
                               std::function<void(Clock::duration)> sleep)
    : from_(driverOpened), now_(std::move(now)), sleep_(std::move(sleep)) {}

void CSettlingPause::operator()(int ms) {
  // Example: a first call with 300 made 120 ms after the driver opened sleeps 180 ms, and after
  // 400 ms it does not sleep. Later calls start from now and sleep their full length.
  const Clock::time_point start = counted_ ? now_() : from_;
  counted_ = true;
  const Clock::duration left = start + std::chrono::milliseconds(ms) - now_();
  if (left > Clock::duration::zero()) sleep_(left);
}
