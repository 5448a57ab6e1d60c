// calvex-cli's chip commands against the simulated box when something fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/Cli.h"

namespace {

namespace fs = std::filesystem;

class ChipCli : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  int Cli(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return RunCli(std::move(args), out, err);
  }

  const fs::path dir = fs::temp_directory_path() / ("calvex-chipcli-" + std::to_string(::getpid()));
  const std::string device = (fs::path(CALVEX_BIN_DIR) / "Devices" / "24C02.dev").string();
  std::ostringstream out, err;
};

TEST_F(ChipCli, FailedReadLeavesTheOldFileAlone) {
  struct Case {
    const char* name;
    std::string box;
  };
  const Case cases[] = {
      {"no acknowledge", "--box=sim:chip=24C02,nack=70"},
      {"failing pin", "--box=sim:chip=24C02,fail-pins=0x01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / "kept.bin";
    std::ofstream(file, std::ios::binary) << "precious";
    EXPECT_EQ(Cli({c.box, "read", device, "-o", file.string()}), 1) << out.str();
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
  }
}

TEST_F(ChipCli, RunReachesTheGivenBox) {
  EXPECT_EQ(Cli({"--box=sim:chip=24C02", "run", device, "Opens Shorts"}), 0) << out.str() << err.str();
  EXPECT_EQ(Cli({"--box=sim:chip=24C02,fail-pins=0x01", "run", device, "Opens Shorts"}), 1) << out.str();
  EXPECT_EQ(Cli({"--box=nowhere", "run", device, "Opens Shorts"}), 2);
}

TEST_F(ChipCli, UsageErrorsRunNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* complaint;
  };
  const std::string hex = (dir / "x.hex").string();
  const Case cases[] = {
      // Fill settings only matter to a fill, which no chip command does.
      {"fill option", {"read", device, "-o", hex, "--fill-value", "1"}, "unknown option --fill-value"},
      {"no number", {"verify", device, "-i", hex, "--start", "0x10"}, "--start needs a decimal number, not '0x10'"},
      {"missing number", {"pintest", device, "--bank"}, "--bank needs a decimal number"},
      {"no pattern", {"write", device}, "no pattern file given (-i FILE)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args{"--box=sim:chip=24C02"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(Cli(args), 2);
    EXPECT_NE(err.str().find(c.complaint), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists(hex));
  }
}

}  // namespace
