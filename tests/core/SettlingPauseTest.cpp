/*
 * Tests CSettlingPause, a callable that sleeps for a given number of milliseconds. Its first call
 * is shortened by the time already passed since the start point it was built with, and later calls
 * sleep in full. FakeTime supplies the clock and the sleeper, so the expected sleeps can be
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "app/startup/SettlingPause.h"

namespace {

using Clock = CSettlingPause::Clock;
using std::chrono::milliseconds;

// A clock that moves only when work is done or the pause sleeps.
struct FakeTime {
  Clock::time_point now{};
  // Every length the pause asked to sleep, in order. Sleeping also advances `now`.
  std::vector<Clock::duration> sleeps;

  // The lambdas capture `this`, so the FakeTime must outlive the pause it returns.
  CSettlingPause PauseFromNow() {
    return CSettlingPause(
        now, [this] { return now; },
        [this](Clock::duration length) {
          sleeps.push_back(length);
          now += length;
        });
  }
};

TEST(SettlingPauseTest, FirstPauseCountsFromTheDriversOpening) {
  struct Case {
    const char* name;
    int workMs;
    std::vector<Clock::duration> sleeps;
  };
  // Example: 65 ms of work before pause(300) leaves 300 - 65 = 235 ms to sleep. Work of 300 ms or
  // more leaves nothing, and no sleep is requested at all.
  const Case cases[] = {
      {"work shorter than the pause: the rest is slept", 65, {milliseconds(235)}},
      {"no work: the whole pause", 0, {milliseconds(300)}},
      {"work as long as the pause: no sleep", 300, {}},
      {"work longer than the pause: no sleep", 420, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTime time;
    CSettlingPause pause = time.PauseFromNow();
    time.now += milliseconds(c.workMs);
    pause(300);
    EXPECT_EQ(time.sleeps, c.sleeps);
  }
}

TEST(SettlingPauseTest, LaterPausesWaitTheirFullLength) {
  FakeTime time;
  CSettlingPause pause = time.PauseFromNow();
  // 400 ms of work covers the first pause, so it sleeps nothing. The second waits the full 300 ms
  // although 50 ms have passed since.
  time.now += milliseconds(400);
  pause(300);
  time.now += milliseconds(50);
  pause(300);
  pause(100);
  EXPECT_EQ(time.sleeps, (std::vector<Clock::duration>{milliseconds(300), milliseconds(100)}));
}

// With the default clock and sleeper, only a lower bound can be checked, because a real sleep may
// run longer.
TEST(SettlingPauseTest, RealClockWaitsAtLeastTheRest) {
  const Clock::time_point opened = Clock::now();
  CSettlingPause pause(opened);
  pause(20);
  EXPECT_GE(Clock::now() - opened, milliseconds(20));
}

}  // namespace
