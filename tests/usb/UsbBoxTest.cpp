// calvex-cli through the real libusb and LibusbDriver, against the simulated
// box behind an emulated USB device (usb-box-emulator).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs calvex-cli inside usb-box-emulator through a shell and checks box info, the order of
// several boxes, the claim count, chip round trips, firmware flashing and the reports of USB
// faults. Each test builds a settings string for --sim and a shell script that uses $CLI and $DEV,
// which Emulate sets as environment variables, and it gets back the exit status and stdout and
// stderr together. Files go to a directory per process that SetUp creates and TearDown removes, so
// inputs and read outputs do not carry over from one test to the next.
struct Outcome {
  int status = -1;
  std::string output;
};

class UsbBox : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  /// Runs `script` in a shell with the emulated box attached; `$CLI` is calvex-cli.
  Outcome Emulate(const std::string& settings, const std::string& script, const std::string& options = "") {
    // The paths and the script are each wrapped in single quotes, so a script must not contain a
    // single quote itself; 2>&1 brings libusb errors and the emulator's counts into the output.
    const std::string command = "CLI='" + (bin / "calvex-cli").string() + "' DEV='" + (bin / "Devices").string() +
                                "' '" + (bin / "usb-box-emulator").string() + "' " + options + " --sim '" + settings +
                                "' -- sh -c '" + script + "' 2>&1";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    // When popen fails, status stays -1 and output stays empty, and every test treats that as a
    // failed run.
    if (!pipe) return outcome;
    char chunk[4096];
    // Reads until end of file so that all of the output is kept, not just the first 4096 bytes.
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) outcome.output.append(chunk, n);
    const int status = ::pclose(pipe);
    // A child that a signal ends gives -1; 77 is the emulator's own status for a fault it cannot
    // emulate.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
  }

  // The same seed always gives the same bytes, so each case's image can be reproduced; the cast
  // keeps only the low byte of each 32-bit draw.
  std::string Image(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
  }

  static std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string Path(const char* name) const { return (dir / name).string(); }

  const fs::path bin = CALVEX_BIN_DIR;
  // The process id in the name keeps test processes that run side by side in separate directories.
  const fs::path dir = fs::temp_directory_path() / ("calvex-usbbox-" + std::to_string(::getpid()));
};

TEST_F(UsbBox, BoxInfoComesThroughLibusb) {
  const Outcome o = Emulate("id=0x5B09ABCD,fw=5.079", "$CLI --box=usb box info");
  EXPECT_EQ(o.status, 0) << o.output;
  EXPECT_NE(o.output.find("    Box ID: 5B09ABCD\n"), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("    Bootloader: 1.002   -   Firmware: 5.079\n"), std::string::npos) << o.output;
}

// Boxes at ports 10 and 2 of bus 1: port 2 comes first, as a number.
TEST_F(UsbBox, SeveralBoxesAreOrderedByBusAndPortNumbers) {
  struct Case {
    const char* ports;
    const char* id;
  };
  // The first listed box reports 5B090001, the second 5B090002 and the third 5B090003. With
  // "10+2", port 2 is listed second but comes first, so 5B090002 is shown; with "3+12+11", port 3
  // comes first as a number, where text order would put 11 first.
  for (const Case& c : {Case{"10+2", "5B090002"}, Case{"2+10", "5B090001"}, Case{"3+12+11", "5B090001"}}) {
    SCOPED_TRACE(c.ports);
    const Outcome o = Emulate(std::string("ports=") + c.ports, "$CLI --box=usb box info");
    EXPECT_NE(o.output.find(std::string("    Box ID: ") + c.id + "\n"), std::string::npos) << o.output;
  }
}

// The box is opened and claimed once and kept for the whole read, not once
// per supply or pin setting.
TEST_F(UsbBox, AProgramClaimsTheBoxOnce) {
  const Outcome o = Emulate("chip=24C02", "$CLI --box=usb read $DEV/24C02.dev -o " + Path("out.bin"), "--counts");
  EXPECT_EQ(o.status, 0) << o.output;
  // Only the claim count is checked; the transfer count after the comma depends on the read.
  EXPECT_NE(o.output.find("usb-box-emulator: 1 claims, "), std::string::npos) << o.output;
}

TEST_F(UsbBox, ChipsRoundTripThroughLibusb) {
  struct Case {
    const char* chip;    // the part in the simulated socket
    const char* device;  // its description
    const char* bank;
    std::size_t size;
  };
  const Case cases[] = {
      {"24C02", "24C02", "", 256},
      {"93C66", "93C66-16", "", 512},
      {"KT9140", "KT9140", "--bank 0", 256},
      {"KT9140", "KT9140", "--bank 1", 256},
  };
  // Each case gets its own seed, so the two KT9140 banks are written with different images.
  unsigned seed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " " + c.bank);
    const std::string image = Image(c.size, seed++);
    std::ofstream(Path("in.bin"), std::ios::binary) << image;
    // Removing the old output first stops a read that fails from passing by finding the previous
    // case's file.
    fs::remove(Path("out.bin"));
    const std::string dev = std::string("$DEV/") + c.device + ".dev " + c.bank;
    const Outcome o =
        Emulate(std::string("chip=") + c.chip, "set -e; $CLI --box=usb write " + dev + " -i " + Path("in.bin") +
                                                   "; $CLI --box=usb read " + dev + " -o " + Path("out.bin") +
                                                   "; $CLI --box=usb verify " + dev + " -i " + Path("in.bin"));
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("Done with no differences."), std::string::npos) << o.output;
    EXPECT_EQ(Contents(Path("out.bin")), image);
  }
}

TEST_F(UsbBox, FirmwareFlashesThroughLibusb) {
  const std::string firmware = std::string(CALVEX_FIXTURES) + "/firmware/Firmware-5.079.s19";
  const Outcome o = Emulate("fw=5.078", "set -e; $CLI --box=usb box flash " + firmware + "; $CLI --box=usb box info");
  EXPECT_EQ(o.status, 0) << o.output;
  EXPECT_NE(o.output.find("    Bootloader: 1.002   -   Firmware: 5.079\n"), std::string::npos) << o.output;
  // A box that would not open is named with the cause, and nothing is flashed.
  const Outcome busy = Emulate("fw=5.078,busy", "$CLI --box=usb box flash " + firmware);
  EXPECT_NE(busy.status, 0) << busy.output;
  EXPECT_NE(busy.output.find("    The box is claimed by another program"), std::string::npos) << busy.output;
  EXPECT_EQ(busy.output.find("    Erase the flash"), std::string::npos) << busy.output;
}

// Each fault ends in a report and a failed command, never in a file of data
// that did not come from the chip; after a passing fault the next read gets
// the chip's bytes.
TEST_F(UsbBox, UsbFaultsEndInAClearReport) {
  struct Case {
    const char* fault;
    const char* report;  // a line the first read shows
    bool firstReads;
    bool secondReads;
  };
  const Case cases[] = {
      {"stall=20", "Error Code (10009) LIBUSB_ERROR_PIPE\n", false, true},
      {"late=10", "Error Code (3e5) LIBUSB_ERROR_TIMEOUT\n", false, true},
      {"zlp", "", true, true},
      {"max-packet=8", "", true, true},
      {"unplug=20", "ERROR (USB): Communication failed", false, false},
      {"busy", "    The box is claimed by another program: close that program and retry\n", false, false},
      {"denied",
       "    No permission to open the box: install the udev rule udev/70-calvex-box.rules, then plug the box in "
       "again\n",
       false, false},
  };
  const std::string image = Image(256, 7);
  std::ofstream(Path("in.bin"), std::ios::binary) << image;
  // The state file keeps the simulated chip's contents from one emulator run to the next, so every
  // fault run reads the image written here.
  const std::string state = "state=" + Path("box.state") + ",chip=24C02";
  const Outcome written = Emulate(state, "$CLI --box=usb write $DEV/24C02.dev -i " + Path("in.bin"));
  ASSERT_EQ(written.status, 0) << written.output;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    fs::remove(Path("first.bin"));
    fs::remove(Path("second.bin"));
    const std::string read = "$CLI --box=usb read $DEV/24C02.dev -o ";
    // The echo after each read puts that read's exit status into the output; the text before
    // "first=" is what the first read printed.
    const Outcome o = Emulate(state + "," + c.fault, read + Path("first.bin") + "; echo \"first=$?\"; " + read +
                                                         Path("second.bin") + "; echo \"second=$?\"");
    // 77 is CEmulatedUsbBox::kCannotEmulate; the case is printed as skipped instead of failing.
    if (o.status == 77) {
      // The emulator said why; the machine does not let it refuse root.
      std::printf("%s skipped: %s", c.fault, o.output.c_str());
      continue;
    }
    const std::size_t split = o.output.find("first=");
    ASSERT_NE(split, std::string::npos) << o.output;
    const std::string first = o.output.substr(0, split), second = o.output.substr(split);
    EXPECT_NE(first.find(c.report), std::string::npos) << o.output;
    // The second part begins with the first read's status line, so "first=0\n" there means the
    // first read succeeded.
    EXPECT_EQ(second.starts_with("first=0\n"), c.firstReads) << o.output;
    EXPECT_EQ(fs::exists(Path("first.bin")), c.firstReads);
    if (c.firstReads) {
      EXPECT_EQ(Contents(Path("first.bin")), image);
    }
    // For unplug, busy and denied the box stays unusable and the second read fails too; stall and
    // late hit a single transfer, so the second read succeeds.
    EXPECT_EQ(second.find("second=0") != std::string::npos, c.secondReads) << o.output;
    if (c.secondReads) {
      EXPECT_EQ(Contents(Path("second.bin")), image);
    }
  }
}

}  // namespace
