/*
 * Exercises CPatternDocument in its Hex and Bin kinds on the PatternTest fixture, whose current
 * device gives Host().PatternBuffer() its shape. Opening or creating a pattern needs that device,
 * closes the other registered documents except the current device, fills the shared pattern buffer
 * and logs lines the fixture records; hex parse errors may surface in ReadToEnd. Saving goes
 * through Save on a document or the static SavePattern, which writes the current buffer in the
 * given kind. FakeDocument stands in for other open documents, RandomBytes gives repeatable data
 * and HavePeer gates comparisons with external tools.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <random>

#include "PatternFixture.h"
#include "app/host/Host.h"
#include "patterns/PatternDocument.h"

using calvex::Format;
using Kind = CPatternDocument::Kind;

namespace {

// A document the pattern must close (or keep) when it opens.
class FakeDocument : public CDocument {
 public:
  // Registering with the host makes the pattern see this as an open document it may close.
  explicit FakeDocument(Type type) : type_(type) { Host().AddDocument(this); }
  ~FakeDocument() override { Host().RemoveDocument(this); }
  Type DocType() const override { return type_; }
  // closes counts how many times opening a pattern asked this document to close.
  bool Close() override {
    ++closes;
    Host().RemoveDocument(this);
    return true;
  }
  int closes = 0;

 private:
  Type type_;
};

// The same seed always gives the same bytes; each 32-bit draw is cut to a char.
std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(gen());
  return s;
}

// command -v exits with 0 only when the shell finds the tool; all its output is discarded.
bool HavePeer(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

// The buffer's earlier size of 5 is replaced by the device's 300 words of 16 bits; the log and
// title use Pattern1, not the name passed to New.
TEST_F(PatternTest, NewPatternTakesTheDutShape) {
  OpenDevice(300, 16);
  CBuffer& pattern = Host().PatternBuffer();
  pattern.Resize(5);
  CPatternDocument doc(Kind::Bin);
  ASSERT_TRUE(doc.New(u"Bin1"));
  EXPECT_EQ(Lines(), std::vector<std::u16string>{u"Opening a new pattern: <Pattern1>"});
  EXPECT_EQ(doc.Title(), u"File: Pattern1");
  EXPECT_TRUE(doc.IsOpen());
  EXPECT_EQ(pattern.Size(), 300u);
  EXPECT_EQ(pattern.WordSize(), 16);
  doc.Close();
  EXPECT_EQ(Lines().back(), u"Closing the pattern: Pattern1");
  EXPECT_FALSE(doc.IsOpen());
}

// The older device document is closed once while the one OpenDevice made current stays; byte 0x41
// at 0x10 shows the hex data is in the buffer right after Open, without ReadToEnd.
TEST_F(PatternTest, OpeningClosesTheOthersButTheCurrentDevice) {
  FakeDocument olderDevice(CDocument::Type::Device);
  OpenDevice(256, 8);
  WriteFile("a.hex", ":0400100041424344E2\n:00000001FF\n");
  CPatternDocument first(Kind::Bin);
  ASSERT_TRUE(first.New(u"Bin1"));
  CPatternDocument second(Kind::Hex);
  ASSERT_TRUE(second.Open(Path16("a.hex")));
  EXPECT_FALSE(first.IsOpen());
  EXPECT_EQ(olderDevice.closes, 1);
  EXPECT_EQ(Host().CurrentDevice(), &Device()) << "the current device stays open";
  const std::vector<std::u16string> expected = {
      u"Opening a new pattern: <Pattern1>",
      u"Closing the pattern: Pattern1",
      Format(u"Opening the hex file: %s", Path16("a.hex")),
  };
  EXPECT_EQ(Lines(), expected);
  EXPECT_EQ(Host().PatternBuffer().Read(0x10), 0x41u);
}

// Without a current device Open fails with a message naming the kind, and the other document stays
// open.
TEST_F(PatternTest, OpeningNeedsADevice) {
  WriteFile("a.hex", ":00000001FF\n");
  FakeDocument other(CDocument::Type::HexPattern);
  struct Case {
    const char* name;
    Kind kind;
    const char16_t* line;
  };
  const Case cases[] = {
      {"hex", Kind::Hex, u"Could not open any hex file unless you open a device file"},
      {"bin", Kind::Bin, u"Could not open any bin file unless you open a device file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Lines().clear();
    CPatternDocument doc(c.kind);
    EXPECT_FALSE(doc.Open(Path16("a.hex")));
    EXPECT_EQ(Lines(), std::vector<std::u16string>{c.line});
    EXPECT_EQ(other.closes, 0);
  }
}

// A folder fails to open just as a missing file does, with the same kind-specific message.
TEST_F(PatternTest, FilesThatCannotBeOpened) {
  OpenDevice(16, 8);
  std::filesystem::create_directory(Dir() / "folder.hex");
  struct Case {
    const char* name;
    Kind kind;
    std::string file;
    const char16_t* line;
  };
  const Case cases[] = {
      {"missing hex", Kind::Hex, "missing.hex", u"ERROR: Could not open the hex file <%s>"},
      {"folder as hex", Kind::Hex, "folder.hex", u"ERROR: Could not open the hex file <%s>"},
      {"folder as bin", Kind::Bin, "folder.hex", u"ERROR: Could not open the bin file <%s>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPatternDocument doc(c.kind);
    EXPECT_FALSE(doc.Open(Path16(c.file)));
    EXPECT_EQ(Lines().back(), Format(c.line, Path16(c.file)));
    EXPECT_FALSE(doc.IsOpen());
  }
}

// Progress goes from 0 at the start to 100 when done, and the title is the bare file name.
TEST_F(PatternTest, HexOpenLogsAndProgress) {
  OpenDevice(256, 8);
  WriteFile("a.hex", ":0400100041424344E2\n:00000001FF\n");
  CPatternDocument doc(Kind::Hex);
  ASSERT_TRUE(doc.Open(Path16("a.hex")));
  EXPECT_TRUE(doc.ReadToEnd());
  EXPECT_EQ(doc.Title(), u"a.hex");
  const std::vector<std::pair<std::u16string, int>> progress = {{u"Loading file ", 0}, {u"Done loading the file", 100}};
  EXPECT_EQ(User().progress, progress);
}

// Every case starts with a good line that puts 0x11 at address 0; Open succeeds and the failure
// comes from ReadToEnd, naming the 1-based line. Address 2 staying 0 shows nothing after the bad
// line is stored. With 32 words, address 0x20 is one past the end, and an empty line counts as a
// line.
TEST_F(PatternTest, BadHexLinesStopTheLoadKeepingWhatCameBefore) {
  OpenDevice(32, 8);
  const std::string good = ":0100000011EE\n";
  struct Case {
    const char* name;
    std::string text;
    int line;
  };
  const Case cases[] = {
      {"bad checksum", good + ":0100010022DD\n:0100020033CA\n", 2},
      {"non-hex digit", good + good + ":01000200X3CA\n", 3},
      {"type 03", good + ":0400000300001000E9\n", 2},
      {"type 05", good + ":0400000500001000E7\n", 2},
      {"data past the pattern", good + ":0100200044BB\n", 2},
      {"empty line", good + "\n" + good, 2},
      {"truncated last line", good + ":10001000000102", 2},
      {"a long line without a colon", good + std::string(300000, 'A'), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("bad.hex", c.text);
    Lines().clear();
    CPatternDocument doc(Kind::Hex);
    ASSERT_TRUE(doc.Open(Path16("bad.hex")));
    EXPECT_FALSE(doc.ReadToEnd());
    EXPECT_EQ(Lines().back(),
              Format(u"ERROR: Could not parse the line %d from the hex file <%s>", c.line, Path16("bad.hex")));
    EXPECT_EQ(Host().PatternBuffer().Read(0), 0x11u);
    EXPECT_EQ(Host().PatternBuffer().Read(2), 0u);
    doc.Close();
  }
}

// A 100 MiB file with no newline is a single line; its refusal is already logged by Open, before
// any ReadToEnd.
TEST_F(PatternTest, HugeLineIsReadAndRefused) {
  OpenDevice(16, 8);
  WriteFile("huge.hex", std::string(100u << 20, 'x'));
  CPatternDocument doc(Kind::Hex);
  ASSERT_TRUE(doc.Open(Path16("huge.hex")));
  EXPECT_EQ(Lines().back(),
            Format(u"ERROR: Could not parse the line %d from the hex file <%s>", 1, Path16("huge.hex")));
}

// Resize and the write of 9 to word 3 run each loop, so both kinds show that an empty file clears
// the buffer.
TEST_F(PatternTest, EmptyFilesOpenEmpty) {
  OpenDevice(16, 8);
  WriteFile("empty.hex", "");
  for (const Kind kind : {Kind::Hex, Kind::Bin}) {
    Host().PatternBuffer().Resize(16);
    Host().PatternBuffer().Write(3, 9);
    CPatternDocument doc(kind);
    ASSERT_TRUE(doc.Open(Path16("empty.hex")));
    EXPECT_TRUE(doc.ReadToEnd());
    EXPECT_EQ(Host().PatternBuffer().Read(3), 0u);
  }
}

// Bytes fill words low byte first and are masked to the word size: for 10 bits, FF FF gives 0x3FF.
// A trailing partial word, like the fifth byte 0x9A with 16 bits, takes what is there; missing
// words stay 0 and extra bytes are dropped.
TEST_F(PatternTest, BinFilesShorterOrLongerThanThePattern) {
  struct Case {
    const char* name;
    std::uint32_t words;
    int wordSize;
    std::string file;
    std::vector<std::uint32_t> expected;
  };
  const Case cases[] = {
      {"shorter leaves zeros", 4, 8, "\x01\x02", {1, 2, 0, 0}},
      {"longer is cut", 2, 8, "\x01\x02\x03", {1, 2}},
      {"16-bit low byte first", 3, 16, "\x34\x12\x78\x56\x9A", {0x1234, 0x5678, 0x9A}},
      {"10-bit masked", 2, 10, std::string("\xFF\xFF\x01\x00", 4), {0x3FF, 1}},
      {"32-bit", 1, 32, "\x78\x56\x34\x12", {0x12345678}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenDevice(c.words, c.wordSize);
    WriteFile("p.bin", c.file);
    CPatternDocument doc(Kind::Bin);
    ASSERT_TRUE(doc.Open(Path16("p.bin")));
    const CBuffer& p = Host().PatternBuffer();
    ASSERT_EQ(p.Size(), c.words);
    EXPECT_EQ(p.WordSize(), c.wordSize);
    for (std::uint32_t i = 0; i < c.words; ++i) EXPECT_EQ(p.Read(i), c.expected[i]) << i;
  }
}

// Save writes the whole pattern, so 256 one-byte words give the 100 loaded bytes plus 156 zeros.
TEST_F(PatternTest, HundredByteBinInA256WordPattern) {
  OpenDevice(256, 8);
  WriteFile("p.bin", std::string(100, '\x5A'));
  CPatternDocument doc(Kind::Bin);
  ASSERT_TRUE(doc.Open(Path16("p.bin")));
  EXPECT_EQ(Host().PatternBuffer().Read(99), 0x5Au);
  EXPECT_EQ(Host().PatternBuffer().Read(100), 0u);
  ASSERT_TRUE(doc.Save(Path16("out.bin")));
  EXPECT_EQ(ReadFile("out.bin"), std::string(100, '\x5A') + std::string(156, '\0'));
  EXPECT_EQ(Lines().back(), Format(u"Saving the bin file: %s", Path16("out.bin")));
}

// bin → HEX → bin and HEX → bin → HEX give back the same bytes.
TEST_F(PatternTest, RoundTrips) {
  // Sizes sit around 65536 bytes and beyond; with 16-bit words the byte count doubles, so 65536
  // words already give 131072 bytes.
  const std::uint32_t sizes[] = {1, 16, 65536, 65537, 70000, 2097152};
  for (const int wordSize : {8, 16}) {
    for (const std::uint32_t words : sizes) {
      SCOPED_TRACE(std::to_string(words) + " words of " + std::to_string(wordSize) + " bits");
      OpenDevice(words, wordSize);
      // Seeding with the word count gives each size its own repeatable data.
      const std::string bin = RandomBytes(std::size_t{words} * (wordSize / 8), words);
      WriteFile("a.bin", bin);
      CPatternDocument fromBin(Kind::Bin);
      ASSERT_TRUE(fromBin.Open(Path16("a.bin")));
      // SavePattern writes the current pattern buffer, which the last opened document filled.
      ASSERT_TRUE(CPatternDocument::SavePattern(Kind::Hex, Path16("a.hex")));
      CPatternDocument fromHex(Kind::Hex);
      ASSERT_TRUE(fromHex.Open(Path16("a.hex")));
      ASSERT_TRUE(fromHex.ReadToEnd());
      ASSERT_TRUE(CPatternDocument::SavePattern(Kind::Bin, Path16("b.bin")));
      // Comparing inside ASSERT_TRUE keeps a failure from printing megabytes of both strings.
      ASSERT_TRUE(ReadFile("b.bin") == bin);
      CPatternDocument again(Kind::Bin);
      ASSERT_TRUE(again.Open(Path16("b.bin")));
      ASSERT_TRUE(CPatternDocument::SavePattern(Kind::Hex, Path16("b.hex")));
      const std::string hex = ReadFile("a.hex");
      ASSERT_TRUE(ReadFile("b.hex") == hex);
      // The record searched for appears only once data passes 65536 bytes. Each 16-byte data line
      // is 1+2+4+2+32+2 characters plus a newline, 44 in all, so the record starts at 4096 × 44 =
      // 180224.
      const std::size_t segment = hex.find(":020000021000EC\n");
      if (std::uint64_t{words} * (wordSize / 8) > 65536) {
        ASSERT_NE(segment, std::string::npos);
        EXPECT_EQ(segment, 4096u * 44u);  // after 4096 data records of 16 bytes
      } else {
        EXPECT_EQ(segment, std::string::npos);
      }
    }
  }
}

TEST_F(PatternTest, PeerHexFilesLoadExactly) {
  struct Case {
    const char* name;
    const char* tool;
    std::string command;
  };
  const Case cases[] = {
      {"objcopy", "objcopy", "objcopy -I binary -O ihex '%in' '%out'"},
      {"srec_cat segments", "srec_cat", "srec_cat '%in' -binary -o '%out' -intel --address-length=3"},
      {"srec_cat linear", "srec_cat", "srec_cat '%in' -binary -o '%out' -intel"},
  };
  // 200000 bytes exceed what 16-bit record addresses reach, so each tool's output carries address
  // records the loader has to follow.
  const std::uint32_t words = 200000;
  OpenDevice(words, 8);
  const std::string bin = RandomBytes(words, 7);
  WriteFile("peer.bin", bin);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A missing tool is reported and skipped rather than failing the test.
    if (!HavePeer(c.tool)) {
      std::cout << "note: " << c.tool << " is not installed; " << c.name << " not compared\n";
      continue;
    }
    std::string command = c.command;
    // The placeholders become paths that the single quotes already in the command protect from the
    // shell.
    command.replace(command.find("%in"), 3, Path("peer.bin"));
    command.replace(command.find("%out"), 4, Path("peer.hex"));
    ASSERT_EQ(std::system(command.c_str()), 0);
    CPatternDocument doc(Kind::Hex);
    ASSERT_TRUE(doc.Open(Path16("peer.hex")));
    EXPECT_TRUE(doc.ReadToEnd());
    ASSERT_TRUE(CPatternDocument::SavePattern(Kind::Bin, Path16("back.bin")));
    EXPECT_TRUE(ReadFile("back.bin") == bin);
  }
}

// objcopy turns the hex saved here back into binary, which must match the random bytes exactly.
TEST_F(PatternTest, PeerReadsOurLargeHex) {
  if (!HavePeer("objcopy")) GTEST_SKIP() << "objcopy is not installed";
  const std::uint32_t words = 0x180000;  // past 1 MiB: linear address records
  OpenDevice(words, 8);
  const std::string bin = RandomBytes(words, 11);
  WriteFile("a.bin", bin);
  CPatternDocument doc(Kind::Bin);
  ASSERT_TRUE(doc.Open(Path16("a.bin")));
  ASSERT_TRUE(CPatternDocument::SavePattern(Kind::Hex, Path16("a.hex")));
  const std::string command = "objcopy -I ihex -O binary '" + Path("a.hex") + "' '" + Path("peer.bin") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(ReadFile("peer.bin") == bin);
}

// 70000 one-byte words exceed the 4096-byte limit set below in both kinds; taken.hex is a folder
// that blocks a later save target.
TEST_F(PatternTest, FailedSavesKeepTheOldFile) {
  OpenDevice(70000, 8);
  CPatternDocument doc(Kind::Hex);
  ASSERT_TRUE(doc.New(u"Hex1"));
  std::filesystem::create_directory(Dir() / "taken.hex");
  WriteFile("old.hex", "old");
  WriteFile("old.bin", "old");

  // A write that fails part way: the file size limit stops it.
  struct rlimit saved {};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the test
  // process.
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  ::setrlimit(RLIMIT_FSIZE, &small);
  // Both saves run under the limit, which is restored right after them so the checks below read
  // files normally.
  const bool hexSaved = doc.Save(Path16("old.hex"));
  const bool binSaved = CPatternDocument::SavePattern(Kind::Bin, Path16("old.bin"));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(hexSaved);
  EXPECT_FALSE(binSaved);
  EXPECT_EQ(ReadFile("old.hex"), "old");
  EXPECT_EQ(ReadFile("old.bin"), "old");
  EXPECT_EQ(Lines()[Lines().size() - 3],
            Format(u"ERROR: Could not open for save the hex file <%s>", Path16("old.hex")));
  // The bin save logs its saving line before its failure.
  EXPECT_EQ(Lines()[Lines().size() - 2], Format(u"Saving the bin file: %s", Path16("old.bin")));
  EXPECT_EQ(Lines().back(), Format(u"ERROR: Could not open for save the bin file <%s>", Path16("old.bin")));

  // A folder in the way cannot be replaced.
  EXPECT_FALSE(doc.Save(Path16("taken.hex")));
  EXPECT_TRUE(std::filesystem::is_directory(Dir() / "taken.hex"));
  EXPECT_EQ(Lines().back(), Format(u"ERROR: Could not open for save the hex file <%s>", Path16("taken.hex")));
  EXPECT_FALSE(doc.Save(Path16("no-such-folder/x.hex")));

  // device.dev, taken.hex, old.hex and old.bin are the only entries expected; any more is a file a
  // failed save left behind.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(Dir())) ++files;
  EXPECT_EQ(files, 4u) << "a temporary file was left behind";
}

// Root may write into any folder, so as root the save runs with the
// effective user "nobody" (the real user stays root to switch back).
class AsNobody {
 public:
  // switched_ is true only when running as root and the switch to 65534 succeeded, so the
  // destructor switches back only then.
  AsNobody() : switched_(::geteuid() == 0 && ::seteuid(65534) == 0) {}
  ~AsNobody() {
    if (switched_) {
      EXPECT_EQ(::seteuid(0), 0);
    }
  }
  AsNobody(const AsNobody&) = delete;
  AsNobody& operator=(const AsNobody&) = delete;

 private:
  bool switched_;
};

TEST_F(PatternTest, ReadOnlyFolderKeepsTheOldFile) {
  OpenDevice(16, 8);
  CPatternDocument doc(Kind::Hex);
  ASSERT_TRUE(doc.New(u"Hex1"));
  WriteFile("old.hex", "old");
  using std::filesystem::perms;
  // Read and search but no write for anyone, so no file can be created in the folder.
  std::filesystem::permissions(Dir(), perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                                          perms::others_read | perms::others_exec);
  {
    // The scope ends the switch before permissions are restored, since as another user the
    // root-owned folder's mode could not be changed.
    const AsNobody nobody;
    EXPECT_FALSE(doc.Save(Path16("old.hex")));
  }
  std::filesystem::permissions(Dir(), perms::owner_all);
  EXPECT_EQ(ReadFile("old.hex"), "old");
  EXPECT_EQ(Lines().back(), Format(u"ERROR: Could not open for save the hex file <%s>", Path16("old.hex")));
}

// 20 words of 16 bits save as 40 zero bytes, replacing the longer old contents entirely while
// keeping mode 0640; the title becomes the file name.
TEST_F(PatternTest, SaveReplacesAndKeepsTheMode) {
  OpenDevice(20, 16);
  CPatternDocument doc(Kind::Bin);
  ASSERT_TRUE(doc.New(u"Bin1"));
  WriteFile("p.bin", "old contents that are longer");
  std::filesystem::permissions(Path("p.bin"), std::filesystem::perms(0640));
  ASSERT_TRUE(doc.Save(Path16("p.bin")));
  EXPECT_EQ(ReadFile("p.bin"), std::string(40, '\0'));
  EXPECT_EQ(std::filesystem::status(Path("p.bin")).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(doc.Title(), u"p.bin");
}
