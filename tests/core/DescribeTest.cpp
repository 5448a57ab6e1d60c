// calvex-cli describe, run in-process with its streams captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/host/Host.h"
#include "app/text/Format.h"
#include "cli/Cli.h"
#include "cli/ConsoleUser.h"
#include "device/ObjProperties.h"

namespace fs = std::filesystem;

namespace {

// Describes a 256-word part with BankSize 2, so bank 1 is the highest accepted, and a 56-word
// block can start at 200 (256 - 56) at most.
const std::string kDevice =
    // A handler that is not installed, so the output shows no handler's lines.
    "# Test part\nManufacturer = Acme\nName = 24C02\nPinCount = 8\n_CanUse = ABSENT,\n"
    "MemorySize = 256\nWordSize = 8\nPageSize = 8\nMaxVCC = 5.5\nMinVCC = 1.8\nBankSize = 2\n";

class DescribeCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps the scratch folder apart from other test processes running at the same
    // time; TearDown removes it.
    dir = fs::temp_directory_path() / ("calvex-describe-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Routes the host's user output into out and err, and empties the pane so that groups left by
    // earlier runs do not appear.
    Host().AttachUi(&console);
    Host().PropertiesPane().Clear();
  }
  void TearDown() override {
    // Detached before the fixture, and with it the console that refers to out and err, is
    // destroyed.
    Host().AttachUi(nullptr);
    fs::remove_all(dir);
  }
  std::string Write(const std::string& name, const std::string& content) {
    const fs::path p = dir / name;
    // Binary mode writes the content byte for byte, so the NUL and high-byte cases reach the
    // loader as written; the temporary stream closes at the end of the statement, before the path
    // is returned.
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  int Run(std::vector<std::string> args) {
    // Both streams are emptied so each run's checks see only its own output. The describe
    // subcommand goes ahead of the caller's arguments, and the exit status is returned: 0 on
    // success, 1 for a bad file, 2 for usage errors and refused options.
    out.str("");
    err.str("");
    args.insert(args.begin(), "describe");
    return RunCli(args, out, err);
  }
  // The property list section of the output: between the first two blank lines.
  std::string ListSection() const {
    const std::string s = out.str();
    // Example: for output Opening, blank line, "# T", "A = 1", blank line, pane, the start lands
    // on "# T". The length runs up to the second blank line plus one, so the section keeps the
    // newline that ends "A = 1".
    const std::size_t start = s.find("\n\n") + 2;
    return s.substr(start, s.find("\n\n", start) - start + 1);
  }

  fs::path dir;
  std::ostringstream out, err;
  // Declared after out and err so both streams already exist when the console is built with
  // references to them.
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
  // Adds a two-line comment, a list holding a padded quoted item, a double-quoted item with an
  // apostrophe and an empty item, and a property with no value. The printed list must load again
  // and print back unchanged.
  const std::string path = Write("a.dev", kDevice + "//x\n//\nList = ' a ', \"it's\", ,\nEmpty =\n");
  ASSERT_EQ(Run({path}), 0);
  const std::string first = ListSection();
  std::istringstream in(first);
  CObjProperties again;
  again.Load(in);
  EXPECT_EQ(calvex::ToUtf8(again.ToText()), first);
  // The empty item between the commas counts, giving three items, and the two comment lines load
  // back as the single comment text shown.
  EXPECT_EQ(again.Find(u"List")->value.Items().size(), 3u);
  EXPECT_EQ(again.Find(u"List")->comment, u"x\n");
}

TEST_F(DescribeCommand, OptionsGoThroughTheirChecksInOrder) {
  const std::string path = Write("a.dev", kDevice);
  // All values fit: 0 + 56 stays within 256, and bank 1 is below BankSize 2.
  EXPECT_EQ(Run({path, "--bank", "1", "--size", "56", "--start", "0"}), 0);
  const std::string list = ListSection();
  EXPECT_NE(list.find("DeviceStartAddress = 0\n"), std::string::npos);
  EXPECT_NE(list.find("DeviceSize = 56\n"), std::string::npos);
  EXPECT_TRUE(list.ends_with("Bank = 1\n")) << "a new setting is appended";

  // Whatever their order on the line, a block size is checked before the
  // start it must leave room for, as a person sets them in the window.
  EXPECT_EQ(Run({path, "--start", "200", "--size", "56", "--buffer-start", "3", "--bank", "1"}), 0) << out.str();
  EXPECT_NE(ListSection().find("DeviceStartAddress = 200\n"), std::string::npos);
  EXPECT_NE(ListSection().find("DeviceSize = 56\n"), std::string::npos);

  // The start is refused, yet the list shows every other option on the line applied, so one
  // refusal does not stop the rest; the start keeps its default 0.
  EXPECT_EQ(Run({path, "--start", "201", "--size", "56", "--fill-start", "10", "--fill-size", "20", "--fill-value",
                 "0xFF", "--bank", "1", "--buffer-start", "3"}),
            2)
      << "201 + 56 passes the end";
  EXPECT_NE(ListSection().find("DeviceStartAddress = 0\n"), std::string::npos);
  EXPECT_NE(out.str().find("ERROR: Device start addresss 201 [0xC9] should be less than ( memory size 256 - block size "
                           "56): Maximum value accepted is 200 [0xC8]"),
            std::string::npos)
      << out.str();
  const std::string after = ListSection();
  // The fill value 0xFF is read as hexadecimal and stored as 255.
  for (const char* expected : {"DeviceSize = 56\n", "BufferStartAddress = 10\n", "BufferSize = 20\n",
                               "BufferValue = 255\n", "Bank = 1\n", "DeviceBufferStartAddress = 3\n"}) {
    EXPECT_NE(after.find(expected), std::string::npos) << expected;
  }
}

TEST_F(DescribeCommand, RefusedOptionsFailWithTheirLine) {
  const std::string path = Write("a.dev", kDevice);
  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::string line;
    const char* extra = "";
  };
  // With BankSize 2, banks 0 and 1 are allowed. -1 is printed with its 32-bit hex form, and the
  // supply limits are the description's MinVCC 1.8 and MaxVCC 5.5, so 5.6 and 1.79 each fall just
  // outside.
  const Case cases[] = {
      {"bank", {"--bank", "2"}, "ERROR: Invalid bank 2 selection : Maximum value accepted is 1 !\n"},
      {"negative start", {"--start", "-1"}, "ERROR: Device start address -1 [0xFFFFFFFF] could not be greater"},
      {"supply above MaxVCC",
       {"--vcc", "5.6"},
       "ERROR: Supply voltage 5.60V is outside the range of the device "
       "(1.80V to 5.50V)\n"},
      {"supply below MinVCC", {"--vcc", "1.79"}, "ERROR: Supply voltage 1.79V is outside the range of the device"},
      {"sequential read of a part without it",
       {"--seq-read", "1"},
       "ERROR: Sequential read is not available on this device\n",
       "NoSequentialRead = 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string device = Write("a.dev", kDevice + c.extra);
    std::vector<std::string> args{device};
    args.insert(args.end(), c.options.begin(), c.options.end());
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(out.str().find(c.line), std::string::npos) << out.str();
    // Holds for every case, and shows that the first case's refused bank 2 is not written into the
    // list.
    EXPECT_EQ(ListSection().find("Bank = "), std::string::npos);
  }
}

TEST_F(DescribeCommand, FeatureAndSupplyOptionsFollowTheWindowsRules) {
  const std::string path = Write("a.dev", kDevice);
  // 5.5 equals MaxVCC and is accepted; the value is stored with two decimals and a V suffix.
  EXPECT_EQ(Run({path, "--vcc", "5.5", "--page-mode", "0", "--seq-read", "0", "--write-protect", "1"}), 0) << out.str();
  const std::string list = ListSection();
  for (const char* expected :
       {"DeviceVcc = 5.50V\n", "DevicePageMode = 0\n", "DeviceSeqRead = 0\n", "DeviceWriteProtect = 1\n"}) {
    EXPECT_NE(list.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(Run({path, "--vcc", "1.8"}), 0);
  EXPECT_NE(ListSection().find("DeviceVcc = 1.80V\n"), std::string::npos);
  EXPECT_EQ(Run({path, "--page-mode", "2"}), 2) << "a check box is 0 or 1";
  // This part has no PageSize and sets NoWPFeature, so both options are refused and both error
  // lines are printed in one run.
  const std::string noPages = Write("b.dev",
                                    "Manufacturer = A\nName = B\nPinCount = 8\n_CanUse = ABSENT,\n"
                                    "MemorySize = 16\nWordSize = 8\nMaxVCC = 5.0\nMinVCC = 1.8\nNoWPFeature = 1\n");
  EXPECT_EQ(Run({noPages, "--page-mode", "0", "--write-protect", "0"}), 2);
  EXPECT_NE(out.str().find("ERROR: Page mode is not available on this device\n"), std::string::npos);
  EXPECT_NE(out.str().find("ERROR: Write Protect is not available on this device\n"), std::string::npos);
}

TEST_F(DescribeCommand, JsonHoldsWhatTheTextShows) {
  const std::string path = Write("a.dev", kDevice + "List = a, b,\n");
  ASSERT_EQ(Run({path, "--json", "--size", "16"}), 0) << err.str();
  const nlohmann::json j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["result"], "ok");
  EXPECT_EQ(j["buffer"], nlohmann::json({{"words", 256}, {"word_size", 8}}));
  const auto& properties = j["properties"];
  const auto find = [&](const std::string& name) {
    return *std::find_if(properties.begin(), properties.end(), [&](const auto& p) { return p["name"] == name; });
  };
  // List values come out as JSON arrays, and other values come out as strings, numbers included,
  // as DeviceSize 16 shows.
  EXPECT_EQ(find("List")["value"], nlohmann::json({"a", "b"}));
  EXPECT_EQ(find("DeviceSize")["value"], "16");
  EXPECT_EQ(find("DeviceVcc")["comment"], "Specifies the current power supply voltage");
  EXPECT_EQ(j["pane"][0]["group"], "DUT/BUFFER: 24C02");
  // Index 4 of the second pane group is Sequential read, which follows Device VCC, start address,
  // size block and buffer start address.
  EXPECT_EQ(j["pane"][1]["items"][4],
            nlohmann::json({{"name", "Sequential read"},
                            {"checked", true},
                            {"enabled", true},
                            {"description", "Specifies if the read operations are in sequential mode"}}));
  EXPECT_EQ(j["handlers"], nlohmann::json::array());
  EXPECT_EQ(j["log"].front(), "Opening the device: " + path);

  EXPECT_EQ(Run({path, "--json", "--bank", "5"}), 2);
  // A refused option reports the result usage in JSON, with status 2 as in text mode.
  EXPECT_EQ(nlohmann::json::parse(out.str())["result"], "usage");
}

TEST_F(DescribeCommand, UsageErrors) {
  const std::string path = Write("a.dev", kDevice);
  // The cases are: no file, --start without a value, a letter O inside the number, a value too
  // large, an unknown option, and a second file.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{},
                                                                                    {path, "--start"},
                                                                                    {path, "--start", "1O"},
                                                                                    {path, "--start", "99999999999"},
                                                                                    {path, "--frobnicate", "1"},
                                                                                    {path, path}}) {
    SCOPED_TRACE(args.empty() ? "no file" : args.back());
    EXPECT_EQ(Run(args), 2);
    EXPECT_TRUE(err.str().starts_with("calvex-cli: ")) << err.str();
    // Nothing reaches out, not even the Opening line, so these are rejected before the device file
    // is opened.
    EXPECT_EQ(out.str(), "");
  }
}

TEST_F(DescribeCommand, BadFilesGiveAClearMessageAndStatusOne) {
  struct Case {
    const char* name;
    std::string content;  // missing file when empty
    std::string message;
  };
  std::string manyProperties;
  // A hundred thousand well-formed lines, none of them Manufacturer, so loading completes and the
  // required-property check refuses the file.
  for (int i = 0; i < 100000; ++i) manyProperties += "P" + std::to_string(i) + " = " + std::to_string(i) + "\n";
  // The NUL case passes an explicit length of 19 so the string keeps its embedded NUL. The 1 MiB
  // case puts a space and a second word after a megabyte of x's in one value.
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
    // Each bad file gives status 1 and its message on err. The Opening line is already on out, and
    // no pane section follows it.
    EXPECT_EQ(Run({path}), 1);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str().substr(0, 200);
    EXPECT_TRUE(out.str().starts_with("Opening the device: "));
    EXPECT_EQ(out.str().find("Properties pane:"), std::string::npos);
  }
}

}  // namespace
