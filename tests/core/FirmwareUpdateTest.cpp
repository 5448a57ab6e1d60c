/*
 * Tests how CFirmwareUpdate loads firmware files and how its erase, write and verify steps behave
 * against a simulated box. The fixture holds one CFirmwareUpdate and one temporary path: Mutated
 * writes an altered copy of the 5.079 fixture there, and Parse fills the image through ParseLine,
 * skipping Load's checks. A test loads or parses first, then calls Erase, Write and Verify in that
 * order on the link from Attach. It then checks the lines told to the user, the recorded box
 * requests and the simulated flash. Load returns 1 or 0; the flash steps return 0 when done, a
 * nonzero count when something went wrong, and -1 without a link or pipes.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "SimBoxFixture.h"
#include "app/text/Format.h"
#include "box/BoxCommands.h"
#include "box/FirmwareUpdate.h"

namespace {

using Lines = std::vector<std::u16string>;
using calvex::Format;

// An empty name yields the fixtures directory itself, which WrongVersionAndMissingFile passes to
// Load to see it refused.
std::u16string Fixture(const char* name) { return calvex::FromUtf8(std::string(CALVEX_FIXTURES "/firmware/") + name); }

class FirmwareTest : public SimBoxTest {
 protected:
  // Only one mutated copy exists at a time, since Mutated removes the previous one before writing.
  ~FirmwareTest() override {
    if (!temp_.empty()) std::filesystem::remove(temp_);
  }

  /// A copy of the 5.079 file with line `number` (1-based) replaced; an
  /// empty text drops the line.
  std::u16string Mutated(int number, const std::string& text) {
    // Each call replaces the last copy, so a returned path stays valid only until the next call.
    if (!temp_.empty()) std::filesystem::remove(temp_);
    std::ifstream in(calvex::ToUtf8(Fixture("Firmware-5.079.s19")));
    // The process id and the line number in the name keep parallel test processes and different
    // cases from sharing one file.
    temp_ = std::filesystem::temp_directory_path() /
            ("calvex-fw-" + std::to_string(::getpid()) + "-" + std::to_string(number) + ".s19");
    std::ofstream out(temp_);
    std::string line;
    // Counting starts at 1 to match `number`; a number past the end copies the file unchanged,
    // which FilesWithoutFirmwareDataAreRefused uses just to obtain a fresh path.
    for (int n = 1; std::getline(in, line); ++n) {
      if (n != number)
        out << line << '\n';
      else if (!text.empty())
        out << text << '\n';
    }
    return calvex::FromUtf8(temp_.string());
  }

  /// Puts a fixture's records into the image without the checks of Load.
  void Parse(const char* name) {
    // Clearing first keeps records of an earlier Parse or Load out of the image.
    update.Clear();
    std::ifstream in(calvex::ToUtf8(Fixture(name)));
    for (std::string line; std::getline(in, line);) update.ParseLine(line);
  }

  CFirmwareUpdate update;
  std::filesystem::path temp_;
};

// Both fixtures hold the same data in different record types, so they must yield identical
// statistics; progress gets exactly two reports, the last at 100.
TEST_F(FirmwareTest, FilesMadeBySrecCatLoadWithTheirStatistics) {
  struct Case {
    const char* name;
    const char* file;
    const char16_t* parsed;
    std::uint32_t bytes, lowest, highest;
  };
  const Case cases[] = {
      {"S1 records", "Firmware-5.079.s19",
       u"    Parsed 183 lines (5792 bytes) - Programming area is from 0x1960 to 0x2FFF", 5792, 0x1960, 0x2FFF},
      {"S3 records", "s3-5.079.s19", u"    Parsed 183 lines (5792 bytes) - Programming area is from 0x1960 to 0x2FFF",
       5792, 0x1960, 0x2FFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user.lines.clear();
    user.progress.clear();
    EXPECT_EQ(update.Load(Fixture(c.file)), 1);
    EXPECT_EQ(user.lines, (Lines{u"Opening the firmware file: " + Fixture(c.file), c.parsed}));
    EXPECT_EQ(update.Stats().bytes, c.bytes);
    EXPECT_EQ(update.Stats().lowest, c.lowest);
    EXPECT_EQ(update.Stats().highest, c.highest);
    ASSERT_EQ(user.progress.size(), 2u);
    EXPECT_EQ(user.progress.back(), std::make_pair(std::u16string(u"Done loading the file"), 100));
  }
}

// Stats follow the whole file while the image keeps only the area: lowest is 0x1950, yet 0x195F
// reads as 0xFF and 0x1960 holds the file's byte.
TEST_F(FirmwareTest, OnlyTheProgrammingAreaEntersTheImage) {
  Parse("straddle.s19");
  EXPECT_EQ(update.ImageByte(0x195F), 0xFF);
  EXPECT_EQ(update.ImageByte(0x1960), 0xA1);
  EXPECT_EQ(update.ImageByte(0x196F), 0xB2);
  EXPECT_TRUE(update.BlockUsed(12));
  EXPECT_EQ(update.Stats().lowest, 0x1950u);
  EXPECT_EQ(update.Stats().highest, 0x196Fu);
}

// A file that is refused leaves no block to erase: the box keeps its firmware.
TEST_F(FirmwareTest, BadFilesAreRefusedAndEraseNothing) {
  enum class Error { Parse, NoEndRecord, Version };
  struct Case {
    const char* name;
    int line;
    std::string text;
    Error error;
  };
  const Case cases[] = {
      {"checksum", 5, "S12319E0616C7665785F626F785F6669726D776172655F43616C7665785F626F785F666972FF", Error::Parse},
      {"type 4", 5, "S42319E0616C7665785F626F785F6669726D776172655F43616C7665785F626F785F66697200", Error::Parse},
      {"count beyond the line", 3, "S1FF1980", Error::Parse},
      {"empty line", 7, " ", Error::Parse},
      {"no end record", 183, "", Error::NoEndRecord},
      {"ended before the version", 50, "S9030000FC", Error::Version},
  };
  // A box is attached so that Erase after a refused Load can be shown to send no erase command.
  Attach("fw=5.078");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = Mutated(c.line, c.text);
    user.lines.clear();
    EXPECT_EQ(update.Load(path), 0);
    const std::u16string expected = c.error == Error::Parse ? Format(CFirmwareUpdate::kParseFailed, c.line, path)
                                    : c.error == Error::NoEndRecord
                                        ? Format(CFirmwareUpdate::kNoEndRecord, path)
                                        : Format(CFirmwareUpdate::kWrongVersion, path, 0xFFFF, 0xFFFF);
    EXPECT_EQ(user.lines, (Lines{u"Opening the firmware file: " + path, expected}));
    for (int b = 0; b < CFirmwareUpdate::kBlocks; ++b) ASSERT_FALSE(update.BlockUsed(b)) << b;
    box->ClearRequests();
    update.Erase(link);
    // Requests may still go out, but none may be a flash erase.
    for (const auto& request : box->Requests()) EXPECT_NE(request[0], box::kCmdFlashErase);
  }
}

TEST_F(FirmwareTest, FilesWithoutFirmwareDataAreRefused) {
  struct Case {
    const char* name;
    const char* file;
    const char16_t* error;
  };
  const Case cases[] = {
      {"data only below the area, no end record", "below-area.s19", CFirmwareUpdate::kNoEndRecord},
      {"straddling the area, no end record", "straddle.s19", CFirmwareUpdate::kNoEndRecord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user.lines.clear();
    EXPECT_EQ(update.Load(Fixture(c.file)), 0);
    EXPECT_EQ(user.lines.back(), Format(c.error, Fixture(c.file)));
  }
  // Mutated(1000, "") only copies the file to get a path; the next line overwrites it with nothing
  // but a header and an end record, so Load finds no data.
  const std::u16string empty = Mutated(1000, "");
  { std::ofstream(calvex::ToUtf8(empty)) << "S0030000FC\nS9030000FC\n"; }
  EXPECT_EQ(update.Load(empty), 0);
  EXPECT_EQ(user.lines.back(), Format(CFirmwareUpdate::kNoData, empty));
}

TEST_F(FirmwareTest, WrongVersionAndMissingFile) {
  EXPECT_EQ(update.Load(Fixture("Firmware-5.078.s19")), 0);
  EXPECT_EQ(user.lines.back(),
            u"ERROR: File <" + Fixture("Firmware-5.078.s19") + u"> contains an invalid firmware version: 5.078 !");
  EXPECT_EQ(update.Load(Fixture("missing.s19")), 0);
  EXPECT_EQ(user.lines.back(), u"ERROR: Could not open the firmware file <" + Fixture("missing.s19") + u">");
  EXPECT_EQ(update.Load(Fixture("")), 0);
}

// The box reports some firmware version, and one byte below the area is set so the test can prove
// that the update leaves it alone.
TEST_F(FirmwareTest, FullUpdateLeavesTheFlashEqualToTheImage) {
  Attach("fw=65535.0");
  box->Flash()[0x1000] = 0x42;
  ASSERT_EQ(update.Load(Fixture("Firmware-5.079.s19")), 1);
  user.lines.clear();
  EXPECT_EQ(update.Erase(link), 0);
  EXPECT_EQ(update.Write(link), 0);
  EXPECT_EQ(update.Verify(link), 0);
  EXPECT_EQ(user.lines,
            (Lines{u"    Erase the flash", u"    Write the firmware in the flash", u"    Verify the flash"}));
  for (std::uint32_t a = CFirmwareUpdate::kAreaStart; a <= CFirmwareUpdate::kAreaEnd; ++a) {
    ASSERT_EQ(box->Flash()[a], update.ImageByte(a)) << a;
  }
  EXPECT_EQ(box->Flash()[0x1000], 0x42) << "outside the area nothing changes";
  // After the three steps the link must have closed its pipes again.
  EXPECT_FALSE(link->PipesOpen());
}

// Requests are cleared only after the first Parse, so they hold the straddle erase, the block 13
// erase and the writes; Parse("block13.s19") clears the image first, so Write sends block 13
// alone.
TEST_F(FirmwareTest, BlockAddressesAndChunks) {
  Attach();
  Parse("straddle.s19");
  box->ClearRequests();
  ASSERT_EQ(update.Erase(link), 0);
  Parse("block13.s19");
  ASSERT_EQ(update.Erase(link), 0);
  ASSERT_EQ(update.Write(link), 0);
  const auto& r = box->Requests();
  ASSERT_EQ(r.size(), 2u + 16u);
  // The erase address travels little-endian in bytes 2 and 3: the straddle image's erase is sent
  // at 0x1960, block 13's at 0x1A00.
  EXPECT_EQ((std::vector<std::uint8_t>(r[0].begin(), r[0].begin() + 5)),
            (std::vector<std::uint8_t>{0x03, 1, 0x60, 0x19, 0}));
  EXPECT_EQ((std::vector<std::uint8_t>(r[1].begin(), r[1].begin() + 5)),
            (std::vector<std::uint8_t>{0x03, 1, 0x00, 0x1A, 0}));
  // Block 13 goes out as 16 writes of 32 bytes, 16 × 32 = 512, at 0x1A00, 0x1A20, … 0x1BE0.
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    const auto& w = r[2 + i];
    EXPECT_EQ(w[0], 0x02);
    EXPECT_EQ(w[1], 32);
    EXPECT_EQ(w[2] | w[3] << 8, 0x1A00 + 32 * i);
  }
}

// An image with nothing inside the area marks no block, so no step sends a single request.
TEST_F(FirmwareTest, NothingIsSentForAnImageBelowTheArea) {
  Attach();
  Parse("below-area.s19");
  EXPECT_EQ(update.Erase(link), 0);
  EXPECT_EQ(update.Write(link), 0);
  EXPECT_EQ(update.Verify(link), 0);
  EXPECT_TRUE(box->Requests().empty());
}

// The file is loaded once and each case attaches a fresh box; Erase and Write return 1 when
// refused, and a silent box makes both fail with four error lines in total.
TEST_F(FirmwareTest, RefusalsAndDifferences) {
  struct Case {
    const char* name;
    const char* config;
    int erase, write;
    Lines errors;
  };
  const Case cases[] = {
      {"erase refused",
       "refuse-erase=13",
       1,
       0,
       {u"ERROR: Could not erase at address 0x1A00",
        u"ERROR: FAIL to erase the flash - Please contact the manufacturer !"}},
      {"write refused",
       "refuse-write=12",
       0,
       1,
       {u"ERROR: Could not write at address 0x197F",
        u"ERROR: FAIL to write the flash - Please contact the manufacturer !"}},
      {"no reply", "silent", 1, 1, {}},
  };
  ASSERT_EQ(update.Load(Fixture("Firmware-5.079.s19")), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Attach(c.config);
    EXPECT_EQ(update.Erase(link), c.erase);
    EXPECT_EQ(update.Write(link), c.write);
    Lines errors;
    for (const auto& l : user.lines) {
      if (l.starts_with(u"ERROR: ")) errors.push_back(l);
    }
    if (!c.errors.empty())
      EXPECT_EQ(errors, c.errors);
    else
      EXPECT_EQ(errors.size(), 4u);
  }
}

// All 25 flipped bytes lie in the first 32-byte chunk, 0x1960 to 0x1979, so one read request finds
// them all; the count passes 20 in that chunk, so verification stops there and returns 25.
TEST_F(FirmwareTest, VerificationStopsAfterTheChunkPassingTwentyDifferences) {
  Attach();
  ASSERT_EQ(update.Load(Fixture("Firmware-5.079.s19")), 1);
  ASSERT_EQ(update.Erase(link), 0);
  ASSERT_EQ(update.Write(link), 0);
  for (int k = 0; k < 25; ++k) box->Flash()[0x1960 + k] ^= 0x01;
  user.lines.clear();
  box->ClearRequests();
  EXPECT_EQ(update.Verify(link), 25);
  EXPECT_EQ(box->Requests().size(), 1u);
  // One header line, 25 difference lines and the final error make 27.
  ASSERT_EQ(user.lines.size(), 27u);
  // Each difference line shows the flash byte first, here the image byte with bit 0 flipped, then
  // the image byte.
  EXPECT_EQ(user.lines[1], calvex::Format(u"Found difference: 0x1960 = 0x%02X - 0x43", 0x43 ^ 0x01));
  EXPECT_EQ(user.lines.back(), u"ERROR: FAIL to verify the flash (25 errors) - Please contact the manufacturer");
}

TEST_F(FirmwareTest, AMissingReplyReadsAsDifferingAndNoLinkAsMinusOne) {
  Parse("straddle.s19");
  // Without a link each step returns -1 at once.
  EXPECT_EQ(update.Erase(nullptr), -1);
  EXPECT_EQ(update.Write(nullptr), -1);
  EXPECT_EQ(update.Verify(nullptr), -1);
  Attach("no-box");
  for (auto step : {&CFirmwareUpdate::Erase, &CFirmwareUpdate::Write, &CFirmwareUpdate::Verify}) {
    user.lines.clear();
    EXPECT_EQ((update.*step)(link), -1);
    EXPECT_EQ(user.lines, Lines{box::kInfoPipesFailed});
  }
  // A silent box sends no reply, so all 32 bytes of the first chunk count as differing, which
  // passes 20 and ends verification at 32.
  Attach("silent");
  EXPECT_EQ(update.Verify(link), 32);
}

}  // namespace
