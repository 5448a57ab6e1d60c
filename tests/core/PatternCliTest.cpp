// calvex-cli checksum and convert, run as a script would run them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "PatternFixture.h"

namespace {

struct CliRun {
  int status;
  std::string out;
};

// Runs the command through the shell, so quoted paths, < redirection and 2>/dev/null inside the
// arguments work; stdout is gathered in 4096-byte blocks until fread returns 0, and the status is
// the exit code, or -1 when the child did not exit normally.
CliRun Cli(const std::string& arguments) {
  const std::string command = std::string(CALVEX_BIN_DIR) + "/calvex-cli " + arguments;
  FILE* pipe = ::popen(command.c_str(), "r");
  CliRun run{-1, {}};
  char block[4096];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, pipe)) > 0;) run.out.append(block, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace

class PatternCli : public PatternTest {
 protected:
  // The device has 20 words of 8 bits, and a.hex fills it as 16 zero bytes followed by ABCD, as
  // ConvertBothWays checks.
  PatternCli() {
    std::ofstream(Path("d.dev")) << "Manufacturer = T\nName = T\nPinCount = 8\n_CanUse = TWINLINE,\n"
                                    "MemorySize = 20\nWordSize = 8\nMaxVCC = 5.5\nMinVCC = 1.8\n";
    WriteFile("a.hex", ":0400100041424344E2\n:00000001FF\n");
  }
  // Wraps the path in single quotes for the shell.
  std::string Q(const std::string& name) const { return "'" + Path(name) + "'"; }
};

TEST_F(PatternCli, ChecksumLogsTheLine) {
  const CliRun run = Cli("checksum " + Q("a.hex") + " --dev " + Q("d.dev"));
  EXPECT_EQ(run.status, 0);
  // 0x10A is 0x41+0x42+0x43+0x44, the sum of the four data bytes, with the other 16 of the 20
  // bytes zero.
  EXPECT_NE(run.out.find("\nHex file checksum on <20> bytes is: 0x00010A\n"), std::string::npos) << run.out;
}

TEST_F(PatternCli, ConvertBothWays) {
  ASSERT_EQ(Cli("convert " + Q("a.hex") + " " + Q("a.bin") + " --dev " + Q("d.dev")).status, 0);
  const std::string bin = std::string(16, '\0') + "ABCD";
  EXPECT_EQ(ReadFile("a.bin"), bin);
  ASSERT_EQ(Cli("convert " + Q("a.bin") + " " + Q("b.hex") + " --dev " + Q("d.dev")).status, 0);
  ASSERT_EQ(Cli("convert " + Q("b.hex") + " " + Q("b.bin") + " --dev " + Q("d.dev")).status, 0);
  EXPECT_EQ(ReadFile("b.bin"), bin);
}

TEST_F(PatternCli, StandardInputAndOutput) {
  // A dash names standard input or output; with no file name to go by, --format gives the input
  // kind, and stderr is dropped so only the converted bytes are compared.
  const CliRun run = Cli("convert - - --format hex --dev " + Q("d.dev") + " < " + Q("a.hex") + " 2>/dev/null");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string(16, '\0') + "ABCD");
}

TEST_F(PatternCli, FailuresGiveTheirStatus) {
  WriteFile("bad.hex", ":0400100041424344E3\n");
  struct Case {
    const char* name;
    std::string arguments;
    int status;
  };
  // Status 1 covers unreadable files and bad data, 2 covers wrong use of options or formats;
  // bad.hex differs from a.hex only in the last checksum digit.
  const Case cases[] = {
      {"bad line", "convert " + Q("bad.hex") + " " + Q("x.bin") + " --dev " + Q("d.dev"), 1},
      {"missing pattern", "checksum " + Q("none.hex") + " --dev " + Q("d.dev"), 1},
      {"missing device", "checksum " + Q("a.hex") + " --dev " + Q("none.dev"), 1},
      {"no device option", "checksum " + Q("a.hex"), 2},
      {"same format", "convert " + Q("a.hex") + " " + Q("x.hex") + " --dev " + Q("d.dev"), 2},
      {"unknown format", "checksum - --dev " + Q("d.dev") + " < /dev/null", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Cli(c.arguments + " 2>/dev/null").status, c.status);
  }
  // The failed bad-line convert must not leave its x.bin behind.
  EXPECT_FALSE(std::filesystem::exists(Path("x.bin")));
}
