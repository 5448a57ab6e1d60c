// Start-up of the desktop program (run under Xvfb): the time from launching
// `calvex --box=sim:chip=24C02 Devices/24C02.dev` until its main window is up
// and idle, next to a program that shows a bare wx frame, launched the same
// way. Each program prints "idle" at that moment (CALVEX_IDLE_PROBE). The
// rounds alternate; the figures are medians. Last line: seconds S = median
// start-up of the desktop program.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 7;
constexpr int kTimeoutMs = 30000;

// Seconds from launch to the "idle" line; negative when it never came.
double TimeToIdle(const std::vector<std::string>& argv) {
  int out[2];
  if (::pipe(out) != 0) return -1;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    // The toolkit's chatter stays out of the figures.
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, STDERR_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string seen;
  double seconds = -1;
  pollfd fd{out[0], POLLIN, 0};
  while (seconds < 0 && ::poll(&fd, 1, kTimeoutMs) > 0) {
    char buffer[256];
    const ssize_t got = ::read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(got));
    if (seen.find("idle\n") != std::string::npos) {
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return seconds;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int, char** argv) {
  const std::filesystem::path folder = std::filesystem::canonical("/proc/self/exe").parent_path();
  const std::filesystem::path home = std::filesystem::temp_directory_path() / "calvex-startup-bench";
  std::filesystem::create_directories(home);
  // The settings the program writes go to a home of the bench's own.
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("CALVEX_IDLE_PROBE", "1", 1);
  const std::vector<std::string> calvex = {(folder / "calvex").string(), "--box=sim:chip=24C02",
                                           (folder / "Devices" / "24C02.dev").string()};
  const std::vector<std::string> bare = {(folder / "startup_bare_frame").string()};
  std::vector<double> calvexTimes, bareTimes;
  for (int round = 0; round < kRounds; ++round) {
    const double c = TimeToIdle(calvex);
    const double b = TimeToIdle(bare);
    if (c < 0 || b < 0) {
      std::fprintf(stderr, "%s: a program never became idle (is there a display?)\n", argv[0]);
      return 1;
    }
    calvexTimes.push_back(c);
    bareTimes.push_back(b);
  }
  std::filesystem::remove_all(home);
  const double c = Median(calvexTimes);
  const double b = Median(bareTimes);
  std::printf("rounds %d (alternating), medians\n", kRounds);
  std::printf("bare wx frame to idle          %.3f s\n", b);
  std::printf("calvex with 24C02 to idle      %.3f s (the box is looked for 0.300 s after its driver opened,\n", c);
  std::printf("                                        the main window being built meanwhile)\n");
  std::printf("calvex minus bare frame        %.3f s\n", c - b);
  std::printf("seconds %.3f\n", c);
  return 0;
}
