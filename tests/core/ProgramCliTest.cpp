// calvex-cli program, the production line, over a simulated box through
// whose socket several fresh chips pass one after another.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "SimBoxFixture.h"
#include "box/Hardware.h"
#include "cli/Cli.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Pause callback that returns at once, so the line's waits between chips take no time in tests.
void NoPause(int) {}

// Runs the program command of the command-line front end in-process against a simulated box
// holding a 24C02. The image and report files live in a per-process folder that the destructor
// removes.
class ProgramCli : public SimBoxTest {
 protected:
  ProgramCli() {
    fs::create_directories(dir);
    // The image is 256 bytes, all 0x5C, so any other byte found on a chip was written there as
    // part of a serial number.
    std::ofstream(dir / "image.bin", std::ios::binary) << std::string(256, '\x5C');
  }
  ~ProgramCli() override {
    // Removes the hardware object built over the link before the folder is deleted.
    Host().SetHardware(nullptr);
    fs::remove_all(dir);
  }
  /// Runs the line on a simulated box with these settings.
  int Program(const std::string& sim, std::vector<std::string> options, void (*pause)(int) = NoPause) {
    // Attaching again on each call gives every case in a loop a fresh box and fresh chips. The
    // chip type is always 24C02, and the caller's settings are appended after it.
    Attach("chip=24C02," + sim);
    Host().SetHardware(std::make_unique<CHardware>(*link));
    std::vector<std::string> args{"program",   (fs::path(CALVEX_BIN_DIR) / "Devices" / "24C02.dev").string(),
                                  "-i",        (dir / "image.bin").string(),
                                  "--poll-ms", "0"};
    args.insert(args.end(), options.begin(), options.end());
    out.str("");
    err.str("");
    // Both streams are emptied first, so each run's text stands alone. The pause callback and an
    // empty second member go to RunCli together.
    return RunCli(args, out, err, nullptr, {pause, {}});
  }
  std::vector<std::string> ReportLines(const std::string& name) const {
    std::ifstream in(dir / name);
    std::vector<std::string> lines;
    // Keeps what follows the first comma of each line. A line with no comma is kept whole, because
    // find gives npos and npos + 1 wraps to zero.
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find(',') + 1));
    return lines;
  }
  /// Bytes `at` onward of the n-th chip taken out of the socket.
  Bytes ChipBytes(std::size_t chip, std::size_t at, std::size_t n) const {
    // at() throws when fewer chips were taken out than the index asks for, so the test fails
    // instead of reading past the list.
    const auto& memory = box->RemovedChips().at(chip);
    return Bytes(memory.begin() + static_cast<std::ptrdiff_t>(at),
                 memory.begin() + static_cast<std::ptrdiff_t>(at + n));
  }

  const fs::path dir = fs::temp_directory_path() / ("calvex-program-" + std::to_string(::getpid()));
  std::ostringstream out, err;
};

// Serial 1000 is 0x03E8, so bin-le in 2 bytes at 0x10 puts 0xE8 at 0x10 and 0x03 at 0x11. Each
// later chip gets the next serial, and every other byte keeps the image's 0x5C.
TEST_F(ProgramCli, ThreeChipsGetTheImageAndTheirSerialNumbers) {
  ASSERT_EQ(Program("chips=3", {"--count", "3", "--serial", "1000", "--serial-at", "0x10", "--serial-bytes", "2",
                                "--serial-format", "bin-le", "--report", (dir / "r.csv").string()}),
            0)
      << out.str() << err.str();
  ASSERT_EQ(box->RemovedChips().size(), 3u);
  for (std::size_t chip = 0; chip < 3; ++chip) {
    SCOPED_TRACE(chip);
    const unsigned serial = 1000 + static_cast<unsigned>(chip);
    EXPECT_EQ(ChipBytes(chip, 0x10, 2),
              (Bytes{static_cast<std::uint8_t>(serial), static_cast<std::uint8_t>(serial >> 8)}));
    EXPECT_EQ(ChipBytes(chip, 0, 0x10), Bytes(0x10, 0x5C));
    EXPECT_EQ(ChipBytes(chip, 0x12, 256 - 0x12), Bytes(256 - 0x12, 0x5C));
  }
  EXPECT_EQ(ReportLines("r.csv"), (std::vector<std::string>{"chip,serial,result,checksum,differences,failing_pins",
                                                            "1,1000,good,0x00005C33,0,", "2,1001,good,0x00005C34,0,",
                                                            "3,1002,good,0x00005C35,0,"}));
  EXPECT_NE(out.str().find("Chip 2: good, serial 1001\n"), std::string::npos);
  EXPECT_NE(out.str().find("Programmed 3 chips: 3 good, 0 failed\n"), std::string::npos);
}

// The second chip fails, with A0 and SDA reported as its failing pins. Its report line has a null
// serial and it stays all 0xFF. Serial 8 then goes to the third chip, and the run exits with
// status 1.
TEST_F(ProgramCli, AChipWithAFailingPinGetsAFailedLineAndNoSerial) {
  EXPECT_EQ(Program("chips=3,bad-chip=2,fail-pins=0x09",
                    {"--count", "3", "--serial", "7", "--serial-at", "0", "--report", (dir / "r.jsonl").string()}),
            1);
  std::ifstream in(dir / "r.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["serial"], 7);
  EXPECT_EQ(lines[1]["result"], "failed");
  EXPECT_EQ(lines[1]["serial"], nullptr);
  EXPECT_EQ(lines[1]["failing_pins"], nlohmann::json({"A0", "SDA"}));
  EXPECT_EQ(lines[2]["serial"], 8) << "the failed chip used no serial";
  EXPECT_EQ(ChipBytes(1, 0, 256), Bytes(256, 0xFF)) << "never written";
  EXPECT_NE(out.str().find("Programmed 3 chips: 2 good, 1 failed\n"), std::string::npos);
}

// With this box setting both chips end as failed and the run exits 1. Without --serial-burn the
// serial column of both failed lines is empty. With --serial-burn the failed chips use up 5 and 6.
TEST_F(ProgramCli, SerialNumbersOfAFailedWriteAreKeptUnlessBurnt) {
  struct Case {
    const char* name;
    std::vector<std::string> burn;
    std::vector<std::string> serials;
  };
  const Case cases[] = {{"kept", {}, {"", ""}}, {"burnt", {"--serial-burn"}, {"5", "6"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir / "r.csv");
    std::vector<std::string> options{"--count",     "2", "--serial", "5",
                                     "--serial-at", "0", "--report", (dir / "r.csv").string()};
    options.insert(options.end(), c.burn.begin(), c.burn.end());
    EXPECT_EQ(Program("chips=2,twc-timeout=0x40", options), 1);
    const auto lines = ReportLines("r.csv");
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
      // Compares what comes before ",failed", for example "1," when the serial is kept or "1,5"
      // when it is burnt. The header line is skipped through the i + 1 offset.
      EXPECT_EQ(lines[i + 1].substr(0, lines[i + 1].find(",failed")), std::to_string(i + 1) + "," + c.serials[i]);
    }
  }
}

TEST_F(ProgramCli, SerialFormats) {
  struct Case {
    const char* format;
    const char* serial;
    const char* bytes;
    Bytes chip;
  };
  // Worked values: 1000 = 0x03E8 big-endian gives 03 E8, and 0x123456 little-endian gives 56 34
  // 12. 42 as decimal text is padded to "0042". 258 = 0x0102 big-endian in ten bytes is
  // zero-filled on the left. 48879 = 0xBEEF as hex text gives "BEEF".
  const Case cases[] = {
      {"bin-be", "1000", "2", {0x03, 0xE8}},
      {"bin-le", "0x123456", "3", {0x56, 0x34, 0x12}},
      {"ascii-dec", "42", "4", {'0', '0', '4', '2'}},
      {"bin-be", "258", "10", {0, 0, 0, 0, 0, 0, 0, 0, 1, 2}},
      {"ascii-hex", "48879", "4", {'B', 'E', 'E', 'F'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " in " + c.bytes + " bytes");
    ASSERT_EQ(Program("chips=1", {"--count", "1", "--serial", c.serial, "--serial-at", "0x20", "--serial-bytes",
                                  c.bytes, "--serial-format", c.format}),
              0)
        << err.str();
    EXPECT_EQ(ChipBytes(0, 0x20, c.chip.size()), c.chip);
  }
}

// The pause callback raises SIGINT on its first call. The line stops during its first wait, exits
// 0 and still prints a summary with zero chips.
TEST_F(ProgramCli, CtrlCStopsTheLineWithItsSummary) {
  // Ctrl+C while the line waits for a chip that never comes.
  EXPECT_EQ(Program("chips=1,insert-after=1000000", {}, [](int) { std::raise(SIGINT); }), 0);
  EXPECT_NE(out.str().find("Programmed 0 chips: 0 good, 0 failed\n"), std::string::npos) << out.str();
  // std::signal returns the handler it replaces, so getting SIG_DFL back shows the line restored
  // default SIGINT handling before returning. The call also leaves the default in place for later
  // tests.
  EXPECT_EQ(std::signal(SIGINT, SIG_DFL), SIG_DFL) << "the line gave Ctrl+C back";
}

TEST_F(ProgramCli, RefusalsBeforeTheFirstChip) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    int status;
    const char* complaint;
  };
  // The serial that does not fit gives status 1, and the three option errors give 2. Serial 256
  // needs two bytes, but only one is allowed. In every case the complaint goes to the error stream
  // and no chip is programmed.
  const Case cases[] = {
      {"serial too large",
       {"--count", "1", "--serial", "256", "--serial-at", "0", "--serial-bytes", "1"},
       1,
       "serial 256 does not fit 1 bytes as bin-le"},
      {"serial beyond the range",
       {"--serial", "1", "--serial-at", "0x10", "--size", "0x10"},
       2,
       "lies outside the range"},
      {"where without a serial", {"--serial-at", "0x10"}, 2, "--serial-at requires --serial"},
      {"a report of no known kind", {"--report", "r.txt"}, 2, "name it .csv or .jsonl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Program("chips=1", c.options), c.status);
    EXPECT_NE(err.str().find(c.complaint), std::string::npos) << err.str();
  }
}

}  // namespace
