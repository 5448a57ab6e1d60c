/*
 * Checks device set-up: a description text is loaded into CObjProperties, then setup::SetUpDevice
 * validates its values one after another, appends the operation properties, fills the host's
 * properties pane and sizes the DUT buffer. A refusal puts a message in host.user and throws
 * CReportedError, which SetUpFrom turns into false. Each test builds its description by editing
 * kBase with With, and HostFixture's recorded messages are what the tests compare.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <sstream>

#include "app/text/Format.h"
#include "app/host/ReportedError.h"
#include "device/DeviceSetup.h"
#include "tests/core/RecordingUser.h"

namespace {

// A description that every check accepts; each case changes one key of it.
const std::string kBase =
    "Manufacturer = Acme\nName = 24C02\nPinCount = 8\n_CanUse = TWINLINE,\n"
    "MemorySize = 256\nWordSize = 8\nPageSize = 8\nMaxVCC = 5.5\nMinVCC = 1.8\n";

// Replaces a key's line of the base description, or removes it with an empty value.
std::string With(std::string file, const std::string& key, const std::string& line) {
  // Example: With(kBase, "PageSize", "PageSize = 0") drops the line "PageSize = 8" and appends the
  // new line at the end. A key that is not present, such as TypVCC, is only appended, and an empty
  // line only removes.
  const std::size_t at = file.find(key + " =");
  if (at != std::string::npos) file.erase(at, file.find('\n', at) + 1 - at);
  return line.empty() ? file : file + line + "\n";
}

class DeviceSetup : public ::testing::Test {
 protected:
  // Loads and sets up the description; false when set-up refused it.
  bool SetUpFrom(const std::string& file) {
    std::istringstream in(file);
    props.Load(in);
    try {
      setup::SetUpDevice(props, Host().PropertiesPane(), dut);
      return true;
    } catch (const CReportedError&) {
      // The message has already reached host.user by this point; only the refusal is kept here.
      return false;
    }
  }
  std::u16string Value(std::u16string_view key) const { return props.Find(key)->value.ToText(); }
  const CPropertyItem* Pane(std::u16string_view group, std::u16string_view item) const {
    return Host().PropertiesPane().FindItem(group, item);
  }

  HostFixture host;
  CObjProperties props;
  CBuffer dut;
};

TEST_F(DeviceSetup, RefusedValuesShowTheirMessage) {
  struct Case {
    const char* name;
    std::string key, line;
    std::u16string message;  // empty: accepted
  };
  // Bounds, as the cases show: memory 1 to 536870912 words (512M), word size 1 to 32, page and
  // bank size 1 to 256, MaxVCC up to 5.6, MinVCC from 1.7, and TypVCC within the description's
  // MinVCC 1.8 and MaxVCC 5.5. A list where a number is expected shows as an empty value in the
  // message.
  const Case cases[] = {
      {"512K reads as 512", "MemorySize", "MemorySize = 512K", u""},
      {"hex memory size", "MemorySize", "MemorySize = 0x100", u"Invalid memory size '0x100' (should be 1-512M)"},
      {"largest memory", "MemorySize", "MemorySize = 536870912", u""},
      {"memory too big", "MemorySize", "MemorySize = 536870913", u"Invalid memory size '536870913' (should be 1-512M)"},
      {"negative memory", "MemorySize", "MemorySize = -1", u"Invalid memory size '-1' (should be 1-512M)"},
      {"memory as a list", "MemorySize", "MemorySize = 256, 512", u"Invalid memory size '' (should be 1-512M)"},
      {"32-bit words", "WordSize", "WordSize = 32", u""},
      {"33-bit words", "WordSize", "WordSize = 33", u"Invalid word size '33' (should be 1-32)"},
      {"page size 0", "PageSize", "PageSize = 0", u"Invalid page size '0' (should be 1-256)"},
      {"page size 257", "PageSize", "PageSize = 257", u"Invalid page size '257' (should be 1-256)"},
      {"page size list", "PageSize", "PageSize = 8,", u"Invalid page size '' (should be 1-256)"},
      {"page size 256", "PageSize", "PageSize = 256", u""},
      {"MaxVCC 5.6", "MaxVCC", "MaxVCC = 5.6", u""},
      {"MaxVCC 5.61", "MaxVCC", "MaxVCC = 5.61", u"Invalid MaxVCC  5.61  (should be between 1.7V and 5.6V)"},
      {"MaxVCC unreadable", "MaxVCC", "MaxVCC = high", u"Invalid MaxVCC  high  (should be between 1.7V and 5.6V)"},
      {"MinVCC 1.7", "MinVCC", "MinVCC = 1.7", u""},
      {"MinVCC 5.6", "MinVCC", "MinVCC = 5.6", u"Invalid MinVCC  5.6  (should be between 1.7V and 5.5V)"},
      {"MinVCC 1.69", "MinVCC", "MinVCC = 1.69", u"Invalid MinVCC  1.69  (should be between 1.7V and 5.5V)"},
      {"TypVCC inside", "TypVCC", "TypVCC = 3.3", u""},
      {"TypVCC above", "TypVCC", "TypVCC = 6", u"Invalid TypVCC  6 (it should be between 1.8V and 5.5V)"},
      {"bank size 300", "BankSize", "BankSize = 300", u"Invalid bank size '300' (should be 1-256)"},
      {"bank size 0", "BankSize", "BankSize = 0", u"Invalid bank size '0' (should be 1-256)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Messages and pane are reset for each case, since the fixture lives through the whole loop.
    host.user.messages.clear();
    Host().PropertiesPane().Clear();
    const bool accepted = SetUpFrom(With(kBase, c.key, c.line));
    EXPECT_EQ(accepted, c.message.empty());
    if (c.message.empty()) {
      EXPECT_TRUE(host.user.messages.empty());
    } else {
      EXPECT_EQ(host.user.MessageTexts(), std::vector<std::u16string>{c.message});
    }
  }
}

TEST_F(DeviceSetup, ChecksRunInOrderAndStopAtTheFirstRefusal) {
  // Both values are invalid, but memory size is checked before word size, so only its message
  // appears.
  std::string file = With(kBase, "WordSize", "WordSize = 40");
  file = With(file, "MemorySize", "MemorySize = 0");
  dut.Resize(7);
  EXPECT_FALSE(SetUpFrom(file));
  EXPECT_EQ(host.user.MessageTexts(), std::vector<std::u16string>{u"Invalid memory size '0' (should be 1-512M)"});
  EXPECT_EQ(dut.Size(), 7u) << "the DUT buffer keeps its size";
  // The pane gets each row as its check passes, so stopping at MemorySize leaves only the
  // Manufacturer row added before it.
  const auto& groups = Host().PropertiesPane().Groups();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].items.size(), 1u) << "only Manufacturer was added";
}

TEST_F(DeviceSetup, TypVccMessageShowsTheLimits) {
  std::string file = With(kBase, "MinVCC", "MinVCC = 1.8");
  file = With(file, "MaxVCC", "MaxVCC = 3.6");
  // The limits in the message come from the description's MinVCC and MaxVCC, not from the fixed
  // 1.7 to 5.6 bounds.
  EXPECT_FALSE(SetUpFrom(With(file, "TypVCC", "TypVCC = 4")));
  EXPECT_EQ(host.user.MessageTexts(),
            std::vector<std::u16string>{u"Invalid TypVCC  4 (it should be between 1.8V and 3.6V)"});
}

TEST_F(DeviceSetup, AppendsTheOperationPropertiesInTheirOrder) {
  // With appends TypVCC at the end of the description, so it is the property just before the seven
  // that set-up adds.
  ASSERT_TRUE(SetUpFrom(With(kBase, "TypVCC", "TypVCC = 3.3")));
  const std::vector<std::pair<std::u16string, std::u16string>> expected = {
      {u"DeviceVcc = 3.30V", u"Specifies the current power supply voltage"},
      {u"DeviceStartAddress = 0", u"Specifies the device start address for device operations"},
      {u"DeviceSize = 256", u"Specifies the block size for device operations"},
      {u"DeviceBufferStartAddress = 0", u"Specifies the buffer start address for device operations"},
      {u"DeviceSeqRead = 1", u"Specifies if the read operations are in sequential mode"},
      {u"DevicePageMode = 1", u"Specifies if the write operations are in page mode"},
      {u"DeviceWriteProtect = 0", u"Specifies if the write protect device feature is enabled"},
  };
  ASSERT_GE(props.Count(), expected.size());
  // The seven are the last properties; for example, with 17 properties in all, the first of them
  // is at index 10.
  const std::size_t first = props.Count() - expected.size();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const CObjProperty& p = props.At(first + i);
    EXPECT_EQ(p.name + u" = " + p.value.ToText(), expected[i].first);
    EXPECT_EQ(p.comment, expected[i].second);
  }
  EXPECT_EQ(props.At(first - 1).name, u"TypVCC") << "appended after the description's own properties";
  EXPECT_EQ(dut.Size(), 256u);
  EXPECT_EQ(dut.WordSize(), 8);
}

TEST_F(DeviceSetup, DeviceVoltageWithoutTypVcc) {
  struct Case {
    const char* name;
    std::string maxVcc;
    std::u16string property, pane;
  };
  // Without TypVCC, the device voltage is MaxVCC minus 1.8: 5.5 gives 3.70 and 1.7 gives -0.10,
  // and set-up accepts both. The property has no space before V, and the pane has one.
  const Case cases[] = {
      {"5.5 V", "MaxVCC = 5.5", u"3.70V", u"3.70 V"},
      {"1.7 V", "MaxVCC = 1.7", u"-0.10V", u"-0.10 V"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Host().PropertiesPane().Clear();
    ASSERT_TRUE(SetUpFrom(With(With(kBase, "MinVCC", "MinVCC = 1.7"), "MaxVCC", c.maxVcc)));
    EXPECT_EQ(Value(u"DeviceVcc"), c.property);
    EXPECT_EQ(Pane(u"Working conditions", u"Device VCC")->value, c.pane);
  }
}

TEST_F(DeviceSetup, FillsThePane) {
  ASSERT_TRUE(SetUpFrom(kBase + "BankSize = 2\n"));
  const auto& groups = Host().PropertiesPane().Groups();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].name, u"DUT/BUFFER: 24C02");
  EXPECT_EQ(groups[1].name, u"Working conditions");
  std::vector<std::u16string> rows;
  for (const auto& g : groups) {
    for (const auto& i : g.items) {
      // Each row reads name|value|description, then x or o for a checked or unchecked check box,
      // and disabled when the item is locked.
      rows.push_back(i.name + u"|" + i.value + u"|" + i.description + (i.checkBox ? (i.checked ? u"|x" : u"|o") : u"") +
                     (i.enabled ? u"" : u"|disabled"));
    }
  }
  // The block size shows in decimal and as four hex digits, and the Bank row appears here with
  // BankSize 2.
  const std::vector<std::u16string> expected = {
      u"Manufacturer|Acme|Specifies the company who builds the part",
      u"MemorySize|256|Specifies the size of the memory in words/bytes",
      u"WordSize|8|Specifies the size of the word in bits",
      u"PageSize|8|Specifies the size of the page in bytes",
      u"MaxVCC|5.50 V|Specifies the maximum power supply voltage",
      u"MinVCC|1.80 V|Specifies the minimum power supply voltage",
      u"Device VCC|3.70 V|Specifies the DUT power supply voltage",
      u"Device start address|0|Specifies the start address for device operations",
      u"Device size block|256 (0x0100)|Specifies the block size for device operations",
      u"Buffer start address|0|Specifies the buffer start address for device operations",
      u"Sequential read||Specifies if the read operations are in sequential mode|x",
      u"Page mode||Specifies if the write operations are in page mode|x",
      u"Write Protect||Specifies if the write protect device feature is enabled|o",
      u"Bank|0|Specifies the current memory bank",
  };
  EXPECT_EQ(rows, expected);
}

TEST_F(DeviceSetup, MissingFeaturesLockTheirCheckBoxes) {
  std::string file = With(kBase, "PageSize", "");
  // PageSize is removed, and NoSequentialRead is present with the value 0.
  file += "NoSequentialRead = 0\nNoWPFeature = 1\n";
  ASSERT_TRUE(SetUpFrom(file));
  EXPECT_EQ(Pane(u"DUT/BUFFER: 24C02", u"PageSize")->value, u"not available");
  EXPECT_EQ(Pane(u"DUT/BUFFER: 24C02", u"PageSize")->description,
            u"The device does not have the write in page mode feature");
  const CPropertyItem* seq = Pane(u"Working conditions", u"Sequential read");
  EXPECT_FALSE(seq->checked);
  EXPECT_FALSE(seq->enabled) << "presence alone counts, whatever the value";
  EXPECT_EQ(seq->description, u"The read in sequential mode feature is not available");
  const CPropertyItem* page = Pane(u"Working conditions", u"Page mode");
  EXPECT_FALSE(page->checked);
  EXPECT_FALSE(page->enabled);
  EXPECT_EQ(page->description, u"The write in page mode feature is not available");
  const CPropertyItem* wp = Pane(u"Working conditions", u"Write Protect");
  EXPECT_FALSE(wp->enabled);
  EXPECT_EQ(wp->description, u"The write protect device feature is not available");

  EXPECT_EQ(Value(u"DevicePageMode"), u"1") << "the flags start at 1 even without the feature";
  EXPECT_EQ(Value(u"DeviceSeqRead"), u"1");
  EXPECT_EQ(props.Find(u"DeviceSeqRead")->comment, u"The read in sequential mode feature is not available");
  // DeviceSeqRead's comment carries the not-available text, while DeviceWriteProtect keeps its
  // usual comment even though NoWPFeature locks its box.
  EXPECT_EQ(props.Find(u"DeviceWriteProtect")->comment, u"Specifies if the write protect device feature is enabled");
  // PageSize 0 is created at its own step, before DeviceVcc.
  std::size_t pageAt = 0, vccAt = 0;
  for (std::size_t i = 0; i < props.Count(); ++i) {
    if (props.At(i).name == u"PageSize") pageAt = i;
    if (props.At(i).name == u"DeviceVcc") vccAt = i;
  }
  EXPECT_EQ(pageAt + 1, vccAt);
  EXPECT_EQ(props.At(pageAt).comment, u"The device does not have the write in page mode feature");
}

TEST_F(DeviceSetup, NoWpFeatureZeroLeavesWriteProtectUnlocked) {
  // NoWPFeature counts by its value, unlike NoSequentialRead, so 0 leaves the box enabled.
  ASSERT_TRUE(SetUpFrom(kBase + "NoWPFeature = 0\n"));
  EXPECT_TRUE(Pane(u"Working conditions", u"Write Protect")->enabled);
}

TEST_F(DeviceSetup, DescriptionValuesWinOverDerivedOnes) {
  // A DeviceVcc in the description is kept as written, while the pane still shows the value
  // derived from MaxVCC.
  ASSERT_TRUE(SetUpFrom(kBase + "DeviceVcc = 2.50V\n"));
  EXPECT_EQ(Value(u"DeviceVcc"), u"2.50V");
  EXPECT_EQ(Pane(u"Working conditions", u"Device VCC")->value, u"3.70 V");
}

TEST_F(DeviceSetup, ThirtyTwoBitWordsGetTheFullMask) {
  ASSERT_TRUE(SetUpFrom(With(kBase, "WordSize", "WordSize = 32")));
  // With 32-bit words the mask covers all 32 bits.
  EXPECT_EQ(dut.Mask(), 0xFFFFFFFFu);
}

// AddressSanitizer's allocator ignores the address-space limit and aborts
// instead of failing the allocation, so this runs in the plain build only.
#ifndef __SANITIZE_ADDRESS__
TEST_F(DeviceSetup, NoMemoryForTheBufferIsARefusalNotACrash) {
  // In a child process with 1 GiB of address space the 512M-word buffer
  // cannot be had; set-up must refuse the device and leave the buffer empty.
  const auto setUpWithinOneGiB = [this] {
    rlimit limit{};
    // 1ul << 30 bytes is 1 GiB; EXPECT_EXIT runs the lambda in a child process, so the limit never
    // reaches the test process.
    limit.rlim_cur = limit.rlim_max = 1ul << 30;
    setrlimit(RLIMIT_AS, &limit);
    const bool accepted = SetUpFrom(With(kBase, "MemorySize", "MemorySize = 536870912"));
    const bool told =
        host.user.MessageTexts() == std::vector<std::u16string>{u"Not enough memory for a buffer of 536870912 words"};
    // The result travels as the exit code: 0 only when set-up refused the device, showed the
    // memory message and left the buffer empty.
    std::exit(!accepted && told && dut.Size() == 0 ? 0 : 1);
  };
  EXPECT_EXIT(setUpWithinOneGiB(), ::testing::ExitedWithCode(0), "");
}
#endif

TEST_F(DeviceSetup, NeedsTheMainWindow) {
  // With no UI attached, set-up refuses the description and adds nothing to the pane.
  Host().AttachUi(nullptr);
  EXPECT_FALSE(SetUpFrom(kBase));
  EXPECT_TRUE(Host().PropertiesPane().Groups().empty());
}

}  // namespace
