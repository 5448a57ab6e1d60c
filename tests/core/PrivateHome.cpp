// Programs that the tests start keep their per-user settings under HOME: the
// suite gives them a home of its own, so no test touches the user's settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class PrivateHome : public ::testing::Environment {
 public:
  void SetUp() override {
    std::filesystem::create_directories(home_);
    ::setenv("HOME", home_.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(home_); }

 private:
  const std::filesystem::path home_ =
      std::filesystem::temp_directory_path() / ("calvex-home-" + std::to_string(::getpid()));
};

[[maybe_unused]] const ::testing::Environment* const kHome = ::testing::AddGlobalTestEnvironment(new PrivateHome);

}  // namespace
