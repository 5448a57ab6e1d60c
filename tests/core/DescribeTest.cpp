// calvex-cli describe, run in-process with its streams captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/text/Format.h"
#include "app/host/Host.h"
#include "cli/ConsoleUser.h"
#include "cli/Describe.h"
#include "device/ObjProperties.h"

namespace fs = std::filesystem;

namespace {

const std::string kDevice =
    // A handler that is not installed, so the output shows no handler's lines.
    "# Test part\nManufacturer = Acme\nName = 24C02\nPinCount = 8\n_CanUse = ABSENT,\n"
    "MemorySize = 256\nWordSize = 8\nPageSize = 8\nMaxVCC = 5.5\nMinVCC = 1.8\nBankSize = 2\n";

class DescribeCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("calvex-describe-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Host().AttachUi(&console);
    Host().PropertiesPane().Clear();
  }
  void TearDown() override {
    Host().AttachUi(nullptr);
    fs::remove_all(dir);
  }
  std::string Write(const std::string& name, const std::string& content) {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return Describe(args, out, err);
  }
  // The property list section of the output: between the first two blank lines.
  std::string ListSection() const {
    const std::string s = out.str();
    const std::size_t start = s.find("\n\n") + 2;
    return s.substr(start, s.find("\n\n", start) - start + 1);
  }

  fs::path dir;
  std::ostringstream out, err;
  CConsoleUser console{out, err};
};

TEST_F(DescribeCommand, PrintsLogPropertiesPaneAndBuffer) {
  const std::string path = Write("My Part.dev", kDevice);
  ASSERT_EQ(Run({path}), 0);
  const std::string s = out.str();
  EXPECT_TRUE(s.starts_with("Opening the device: " + path + "\n\n# Test part\nManufacturer = Acme\n")) << s;
  EXPECT_NE(s.find("#The description file name for the device\nFile = 'My Part.dev'\n"), std::string::npos);
  EXPECT_NE(s.find("\nProperties pane:\n  DUT/BUFFER: 24C02\n    Manufacturer = Acme | Specifies the company who "
                   "builds the part\n"),
            std::string::npos);
  EXPECT_NE(s.find("    [ ] Write Protect | Specifies if the write protect device feature is enabled\n"),
            std::string::npos);
  EXPECT_NE(s.find("\nDUT buffer: 256 words of 8 bits\n"), std::string::npos) << s;
  EXPECT_TRUE(s.ends_with("\nClosing the device: " + path + "\n")) << s;
  // No handler plug-in of that name is in the handlers folder here.
  EXPECT_NE(err.str().find("Can't find requested device handler 'ABSENT'.\n"), std::string::npos);
}

TEST_F(DescribeCommand, OutputReadsBackAsTheSameList) {
  const std::string path = Write("a.dev", kDevice + "//x\n//\nList = ' a ', \"it's\", ,\nEmpty =\n");
  ASSERT_EQ(Run({path}), 0);
  const std::string first = ListSection();
  std::istringstream in(first);
  CObjProperties again;
  again.Load(in);
  EXPECT_EQ(calvex::ToUtf8(again.ToText()), first);
  EXPECT_EQ(again.Find(u"List")->value.Items().size(), 3u);
  EXPECT_EQ(again.Find(u"List")->comment, u"x\n");
}

TEST_F(DescribeCommand, OptionsGoThroughTheirChecksInOrder) {
  const std::string path = Write("a.dev", kDevice);
  EXPECT_EQ(Run({path, "--bank", "1", "--size", "56", "--start", "0"}), 0);
  const std::string list = ListSection();
  EXPECT_NE(list.find("DeviceStartAddress = 0\n"), std::string::npos);
  EXPECT_NE(list.find("DeviceSize = 56\n"), std::string::npos);
  EXPECT_TRUE(list.ends_with("Bank = 1\n")) << "a new setting is appended";

  EXPECT_EQ(Run({path, "--size", "56", "--start", "200", "--fill-start", "10", "--fill-size", "20", "--fill-value",
                 "255", "--bank", "1", "--buffer-start", "3"}),
            1)
      << "start 200 is checked before the size of 56 is stored";
  EXPECT_NE(ListSection().find("DeviceStartAddress = 0\n"), std::string::npos);
  EXPECT_NE(
      out.str().find("ERROR: Device start addresss 200 [0xC8] should be less than ( memory size 256 - block size 256)"),
      std::string::npos);
  const std::string after = ListSection();
  for (const char* expected : {"DeviceSize = 56\n", "BufferStartAddress = 10\n", "BufferSize = 20\n",
                               "BufferValue = 255\n", "Bank = 1\n", "DeviceBufferStartAddress = 3\n"}) {
    EXPECT_NE(after.find(expected), std::string::npos) << expected;
  }
}

TEST_F(DescribeCommand, RefusedOptionsFailWithTheirLine) {
  const std::string path = Write("a.dev", kDevice);
  EXPECT_EQ(Run({path, "--bank", "2"}), 1);
  EXPECT_NE(out.str().find("ERROR: Invalid bank 2 selection : Maximum value accepted is 1 !\n"), std::string::npos);
  EXPECT_EQ(ListSection().find("Bank = "), std::string::npos);
  EXPECT_EQ(Run({path, "--start", "-1"}), 1);
}

TEST_F(DescribeCommand, UsageErrors) {
  const std::string path = Write("a.dev", kDevice);
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{},
                                                                                    {path, "--start"},
                                                                                    {path, "--start", "0x10"},
                                                                                    {path, "--start", "99999999999"},
                                                                                    {path, "--frobnicate", "1"},
                                                                                    {path, path}}) {
    SCOPED_TRACE(args.empty() ? "no file" : args.back());
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(err.str().find("usage: calvex-cli describe FILE.dev"), std::string::npos);
  }
}

TEST_F(DescribeCommand, BadFilesGiveAClearMessageAndStatusOne) {
  struct Case {
    const char* name;
    std::string content;  // missing file when empty
    std::string message;
  };
  std::string manyProperties;
  for (int i = 0; i < 100000; ++i) manyProperties += "P" + std::to_string(i) + " = " + std::to_string(i) + "\n";
  const Case cases[] = {
      {"missing file", "", "Failed to open document.\n"},
      {"NUL bytes", std::string("Manufacturer = A\0B\n", 19), "line 1 holds a NUL character"},
      {"bytes above 127", "\xC0\xFF = 1\n", "Invalid property name in <\xC3\x80\xC3\xBF = 1>"},
      {"100 000 properties", manyProperties, "Incorrect device description.\nMissing property 'Manufacturer'"},
      {"1 MiB line", "Name = " + std::string(1 << 20, 'x') + " y\n", "Expecting a separator in property value <"},
      {"not a list", "Manufacturer = A\nName = B\nPinCount = 8\n_CanUse = TWINLINE\nMemorySize = 1\n",
       "Missing property 'WordSize'"},
      {"empty file", " \n", "Missing property 'Manufacturer'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.content.empty() ? (dir / "none.dev").string() : Write("bad.dev", c.content);
    EXPECT_EQ(Run({path}), 1);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str().substr(0, 200);
    EXPECT_TRUE(out.str().starts_with("Opening the device: "));
    EXPECT_EQ(out.str().find("Properties pane:"), std::string::npos);
  }
}

}  // namespace
