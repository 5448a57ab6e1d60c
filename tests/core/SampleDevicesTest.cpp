// Every sample description, with its emulated chip in the simulated box,
// through calvex-cli: a random image written in one run is read back in the
// next, and a verify against an image with one word changed flags that word.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "cli/Cli.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SampleDevices, EachWritesReadsBackAndVerifies) {
  const fs::path dir = fs::temp_directory_path() / ("calvex-samples-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::mt19937 random(6);
  std::size_t walked = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(CALVEX_BIN_DIR) / "Devices")) {
    const std::string dev = entry.path().string();
    const std::string stem = entry.path().stem().string();
    SCOPED_TRACE(stem);
    ++walked;
    // The chip is the part before an organisation suffix ("93C46-16").
    const std::string chip = stem.substr(0, stem.find('-'));
    const bool sixteen = stem.ends_with("-16");
    const std::string state = (dir / (stem + ".state")).string();
    const std::string box = "--box=sim:chip=" + chip + ",state=" + state;
    std::ostringstream out, err;
    // The size in bytes of the image: read the erased chip first.
    ASSERT_EQ(RunCli({box, "read", dev, "-o", (dir / "erased.bin").string()}, out, err), 0) << out.str() << err.str();
    std::string image = Slurp(dir / "erased.bin");
    ASSERT_FALSE(image.empty());
    for (char& c : image) c = static_cast<char>(random());
    std::ofstream((dir / "image.bin").string(), std::ios::binary) << image;
    ASSERT_EQ(RunCli({box, "write", dev, "-i", (dir / "image.bin").string()}, out, err), 0) << out.str() << err.str();
    ASSERT_EQ(RunCli({box, "read", dev, "-o", (dir / "back.bin").string()}, out, err), 0) << out.str() << err.str();
    EXPECT_EQ(Slurp(dir / "back.bin"), image);

    image[image.size() / 2 + (sixteen ? 1 : 0)] ^= 0x10;
    std::ofstream((dir / "changed.bin").string(), std::ios::binary) << image;
    std::ostringstream vout, verr;
    EXPECT_EQ(RunCli({box, "verify", dev, "-i", (dir / "changed.bin").string()}, vout, verr), 1);
    EXPECT_NE(vout.str().find("\nDone with 1 differences\n"), std::string::npos) << vout.str();
  }
  EXPECT_EQ(walked, 23u) << "24C01 ... 24C1024, 93C46 ... 93C86 in both organisations, KT9120 and KT9140";
  fs::remove_all(dir);
}

}  // namespace
