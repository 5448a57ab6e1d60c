// calvex-cli's chip commands against the simulated box when something fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/Cli.h"

namespace {

namespace fs = std::filesystem;

// Runs the CLI in-process on string streams, with a scratch folder named after the process id so
// that parallel runs do not collide.
class ChipCli : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  // Clearing both streams first means each check sees only this call's output.
  int Cli(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return RunCli(std::move(args), out, err);
  }

  /// The simulated box whose chip keeps its contents in the test's folder.
  std::string Box(const std::string& chip, const std::string& more = "") const {
    // The state= file keeps the simulated chip's contents across calls within one test, so a later
    // read sees an earlier write. more is appended as-is and must start with a comma, e.g.
    // ",fail-pins=0x10".
    return "--box=sim:chip=" + chip + ",state=" + (dir / (chip + ".state")).string() + more;
  }
  std::string Dev(const std::string& name) const { return (fs::path(CALVEX_BIN_DIR) / "Devices" / name).string(); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  /// Bytes that differ from an erased chip's and from one another.
  static std::string Counting(std::size_t n, int from = 0) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(from + static_cast<int>(i));
    return s;
  }

  const fs::path dir = fs::temp_directory_path() / ("calvex-chipcli-" + std::to_string(::getpid()));
  const std::string device = (fs::path(CALVEX_BIN_DIR) / "Devices" / "24C02.dev").string();
  std::ostringstream out, err;
};

// These boxes have no state file. Each case rewrites the file first, so both start from "precious"
// and must fail with status 1 without truncating it.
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

// Status 0 when the pin test passes, 1 when a pin fails, and 2 when the --box value names no known
// box. "Opens Shorts" is a single argument naming the function.
TEST_F(ChipCli, RunReachesTheGivenBox) {
  EXPECT_EQ(Cli({"--box=sim:chip=24C02", "run", device, "Opens Shorts"}), 0) << out.str() << err.str();
  EXPECT_EQ(Cli({"--box=sim:chip=24C02,fail-pins=0x01", "run", device, "Opens Shorts"}), 1) << out.str();
  EXPECT_EQ(Cli({"--box=nowhere", "run", device, "Opens Shorts"}), 2);
}

// Every usage error must exit 2, complain on err, print nothing on out, and create no file. Option
// checking therefore happens before any chip access.
TEST_F(ChipCli, UsageErrorsRunNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* complaint;
  };
  const std::string hex = (dir / "x.hex").string();
  const Case cases[] = {
      // Fill settings only matter to a fill, which no chip command does.
      {"fill option", {"read", device, "-o", hex, "--fill-value", "1"}, "not expected: 1 --fill-value"},
      {"no number", {"verify", device, "-i", hex, "--start", "1O"}, "--start: needs a decimal or 0x-prefixed"},
      {"missing number", {"pintest", device, "--bank"}, "--bank: 1 required"},
      {"no pattern", {"write", device}, "--input is required"},
      {"a check box is 0 or 1", {"write", device, "-i", hex, "--page-mode", "2"}, "--page-mode: Value 2 not in range"},
      {"unknown format", {"read", device, "-o", (dir / "x.txt").string()}, "cannot tell the format of"},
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

// The 24C02 simulation holds 256 bytes. The first write loads 0..255 and, since --no-verify is
// absent, reads it back and checks it.
TEST_F(ChipCli, RangesAreReadAndWrittenAsTheyAreGiven) {
  const std::string box = Box("24C02");
  const std::string dev = Dev("24C02.dev");
  Put(Path("all.bin"), Counting(256));
  ASSERT_EQ(Cli({box, "write", dev, "-i", Path("all.bin")}), 0) << out.str() << err.str();
  EXPECT_NE(out.str().find("Verifying from address 0x0000(0) 256 words...\nDone with no differences.\n"),
            std::string::npos)
      << "a write verifies unless told not to";

  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::string file;
  };
  // Options may come in either order, and hex is accepted. With --whole the file is 256 bytes: the
  // 32 bytes read, then 224 zero bytes. With no range the whole chip is read.
  const Case cases[] = {
      {"start before size on the line", {"--start", "16", "--size", "32"}, Counting(32, 16)},
      {"a range at the end", {"--size", "16", "--start", "0xF0"}, Counting(16, 0xF0)},
      {"the whole buffer", {"--start", "16", "--size", "32", "--whole"}, Counting(32, 16) + std::string(224, '\0')},
      {"no range is the whole chip", {}, Counting(256)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args{box, "read", dev, "-o", Path("part.bin")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(Cli(args), 0) << out.str() << err.str();
    EXPECT_EQ(Slurp(Path("part.bin")), c.file);
  }

  // The range's file goes back where it came from.
  Put(Path("part.bin"), Counting(32, 0x80));
  // The 32 bytes 0x80..0x9F go to addresses 16..47. Read back, addresses 0..15 and 48..255 still
  // hold their counting values, which is 208 bytes from 48.
  ASSERT_EQ(Cli({box, "write", dev, "-i", Path("part.bin"), "--start", "16", "--size", "32"}), 0) << out.str();
  ASSERT_EQ(Cli({box, "read", dev, "-o", Path("back.bin")}), 0);
  EXPECT_EQ(Slurp(Path("back.bin")), Counting(16) + Counting(32, 0x80) + Counting(208, 48));

  // The limit is memory size minus block size, 256 - 16 = 240, so a start of 250 is refused. This
  // message is checked on out, not err, and it must match exactly.
  const std::string refused =
      "ERROR: Device start addresss 250 [0xFA] should be less than ( memory size 256 - block size "
      "16): Maximum value accepted is 240 [0xF0]";
  EXPECT_EQ(Cli({box, "read", dev, "-o", Path("never.bin"), "--size", "16", "--start", "250"}), 2);
  EXPECT_NE(out.str().find(refused), std::string::npos) << out.str();
  EXPECT_FALSE(fs::exists(Path("never.bin")));
}

// Each case appends settings to a copy of the 24C02 description. Read, write and program must each
// exit 2 with the buffer-overrun complaint before any file is written. The third case pairs a
// start of 200 with a size of -1, whose sum passes 32 bits according to its name.
TEST_F(ChipCli, ADescriptionsOwnRangeBeyondTheBufferIsRefused) {
  std::ifstream sample(Dev("24C02.dev"));
  const std::string text(std::istreambuf_iterator<char>(sample), {});
  struct Case {
    const char* name;
    std::string settings;
  };
  const Case cases[] = {
      {"size", "DeviceSize = 1000\n"},
      {"buffer start", "DeviceBufferStartAddress = 300\n"},
      {"both, summing past 32 bits", "DeviceBufferStartAddress = 200\nDeviceSize = -1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(Path("odd.dev"), text + c.settings);
    Put(Path("all.bin"), Counting(256));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"read", Path("odd.dev"), "-o", Path("x.bin")},
          std::vector<std::string>{"write", Path("odd.dev"), "-i", Path("all.bin")},
          std::vector<std::string>{"program", Path("odd.dev"), "-i", Path("all.bin"), "--count", "1"}}) {
      std::vector<std::string> line{Box("24C02")};
      line.insert(line.end(), args.begin(), args.end());
      EXPECT_EQ(Cli(line), 2) << args[0];
      EXPECT_NE(err.str().find("passes the end of the DUT buffer of 256 words"), std::string::npos) << err.str();
      EXPECT_FALSE(fs::exists(Path("x.bin")));
    }
  }
}

// The 93C86 range is 2048 words. A 128-byte image is refused with status 2 and nothing is
// programmed. With --pad the other 1920 bytes read back as 0xFF.
TEST_F(ChipCli, AnImageShorterThanTheRangeNeedsPad) {
  const std::string box = Box("93C86");
  const std::string dev = Dev("93C86-8.dev");
  Put(Path("short.bin"), Counting(128));
  EXPECT_EQ(Cli({box, "write", dev, "-i", Path("short.bin")}), 2);
  EXPECT_NE(err.str().find("the image holds 128 words, the range 2048: give --pad to fill the rest with all ones"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(out.str().find("Programming"), std::string::npos) << "nothing was written";
  ASSERT_EQ(Cli({box, "write", dev, "-i", Path("short.bin"), "--pad"}), 0) << out.str() << err.str();
  ASSERT_EQ(Cli({box, "read", dev, "-o", Path("back.bin")}), 0);
  EXPECT_EQ(Slurp(Path("back.bin")), Counting(128) + std::string(2048 - 128, '\xFF'));

  // A 100-word image is refused for a 64-word range, since it is longer than the range and not the
  // full 2048.
  Put(Path("long.bin"), Counting(100));
  EXPECT_EQ(Cli({box, "verify", dev, "-i", Path("long.bin"), "--size", "64"}), 2);
  EXPECT_NE(
      err.str().find("the image holds 100 words, more than the range of 64 words and not the whole memory of 2048"),
      std::string::npos);
}

// Status 0 means success and 1 means the operation ran but failed, from a verify difference or a
// failing pin. 3 means no box was found or the box's answer was short, and 2 covers a setting the
// part refuses, here a 5.2 V supply.
TEST_F(ChipCli, ExitStatusSaysWhatWentWrong) {
  Put(Path("all.bin"), Counting(256));
  const std::string dev = Dev("24C02.dev");
  struct Case {
    const char* name;
    std::string box;
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {"written and verified", Box("24C02"), {"write", dev, "-i", Path("all.bin")}, 0},
      {"not written, so it differs", Box("24C02", ",twc-timeout=3"), {"write", dev, "-i", Path("all.bin")}, 1},
      {"a failing pin", Box("24C02", ",fail-pins=0x10"), {"pintest", dev}, 1},
      {"no box", "--box=sim:no-box", {"pintest", dev}, 3},
      {"the box answers short", Box("24C02", ",short=1"), {"verify", dev, "-i", Path("all.bin")}, 3},
      {"a supply the part refuses", Box("24C02"), {"read", dev, "-o", Path("x.bin"), "--vcc", "5.2"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args{c.box};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(Cli(args), c.status) << out.str() << err.str();
  }
}

// With --json, out holds a single JSON document that nlohmann::json must parse.
TEST_F(ChipCli, JsonTellsScriptsWhatHappened) {
  const std::string box = Box("24C02");
  const std::string dev = Dev("24C02.dev");
  Put(Path("all.bin"), Counting(256));
  ASSERT_EQ(Cli({box, "write", dev, "-i", Path("all.bin"), "--no-verify", "--json"}), 0) << err.str();
  nlohmann::json j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["result"], "ok");
  EXPECT_EQ(j["size"], 256);
  // The last log entry is matched word for word, spelling included. Only one "Done." appears
  // because --no-verify skipped the check.
  EXPECT_EQ(j["log"].back(), "Succesfully unload the handler TWINLINE.");
  EXPECT_EQ(std::count(j["log"].begin(), j["log"].end(), "Done."), 1) << "written, not verified";

  // The chip still holds 0..255 from the write above, so each changed address reports its address
  // value as found. For example, at 0x21 the expected value is 0x55 and the found value is 0x21.
  std::string changed = Counting(256);
  changed[0x21] = 0x55;
  changed[0x80] = 0x00;
  Put(Path("changed.bin"), changed);
  EXPECT_EQ(Cli({box, "verify", dev, "-i", Path("changed.bin"), "--json"}), 1);
  j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["result"], "failed");
  EXPECT_EQ(j["differences"], 2);
  EXPECT_EQ(j["differing"][0], nlohmann::json({{"address", 0x21}, {"expected", 0x55}, {"found", 0x21}}));
  EXPECT_EQ(j["differing"][1], nlohmann::json({{"address", 0x80}, {"expected", 0}, {"found", 0x80}}));

  // Mask 0x09 sets two bits, and two pin names are expected in that order. The failure message is
  // also written to err.
  EXPECT_EQ(Cli({Box("24C02", ",fail-pins=0x09"), "pintest", dev, "--json"}), 1);
  j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["failing_pins"], nlohmann::json({"A0", "SDA"}));
  EXPECT_EQ(j["messages"], nlohmann::json({"Opens/Shorts FAILED - Please check the Output panel!"}));
  EXPECT_EQ(err.str(), "Opens/Shorts FAILED - Please check the Output panel!\n");
}

// Runs the built executable through the shell, where "-" stands for standard input or output.
// --format is given because "-" has no extension to tell the format.
TEST_F(ChipCli, StandardInputAndOutputAsFiles) {
  const std::string program = std::string(CALVEX_BIN_DIR) + "/calvex-cli '" + Box("24C02") + "' ";
  const std::string dev = "'" + Dev("24C02.dev") + "'";
  Put(Path("all.bin"), Counting(256, 3));
  const std::string write = program + "write " + dev + " -i - --format bin < '" + Path("all.bin") + "' > /dev/null";
  ASSERT_EQ(std::system(write.c_str()), 0);
  const std::string read = program + "read " + dev + " -o - --format bin --start 8 --size 8 > '" + Path("out.bin") +
                           "' 2> '" + Path("log.txt") + "'";
  // A read of 8 bytes from address 8 over a pattern starting at 3 gives the bytes 11..18. The
  // progress text goes to stderr, so stdout holds only the data.
  ASSERT_EQ(std::system(read.c_str()), 0);
  EXPECT_EQ(Slurp(Path("out.bin")), Counting(8, 11)) << "only the pattern on standard output";
  EXPECT_NE(Slurp(Path("log.txt")).find("Reading from address 0x0008(8) 8 words...\n"), std::string::npos);
}

// Help and version exit 0 with their text on out. No arguments or an unknown command exits 2.
TEST_F(ChipCli, HelpAndVersion) {
  EXPECT_EQ(Cli({"--version"}), 0);
  EXPECT_EQ(out.str(), "calvex-cli 3.2.8\n");
  EXPECT_EQ(Cli({"--help"}), 0);
  EXPECT_NE(out.str().find("Exit status: 0 success; 1 the operation failed"), std::string::npos);
  EXPECT_EQ(Cli({"write", "--help"}), 0);
  EXPECT_NE(out.str().find("Usage: calvex-cli write [OPTIONS] DEV.dev"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("--no-verify"), std::string::npos);
  EXPECT_EQ(Cli({}), 2);
  EXPECT_EQ(Cli({"frobnicate"}), 2);
}

}  // namespace
