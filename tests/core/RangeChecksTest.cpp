/*
 * Checks each range check in checks against settings loaded from text. A check takes the settings
 * and a candidate, returns true to accept it, and on refusal logs exactly one line. A refusal
 * never shows a message box and leaves the settings unchanged. The cases cover device start,
 * device size, buffer start, fill start, fill size, fill value and bank, including negative
 * candidates, missing settings and list-valued settings.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "device/RangeChecks.h"
#include "tests/core/RecordingUser.h"

namespace {

using Check = bool (*)(const CObjProperties&, std::int32_t);

// One row: a check with its settings text and candidate. An empty line means the candidate is
// accepted.
struct Case {
  const char* name;
  const char* settings;
  Check check;
  std::int32_t candidate;
  std::u16string line;  // empty: accepted
};

TEST(RangeChecks, AcceptOrLogTheirLine) {
  // Shared settings: 256 bytes of memory holding a full-size device at 0, with 8-bit words.
  const char* d = "MemorySize = 256\nDeviceSize = 256\nDeviceStartAddress = 0\nWordSize = 8\n";
  // Start 1 is refused because 256 - 256 leaves 0 as the highest start. A size of -1 after start 1
  // is refused against 255 and shown as 0xFFFFFFFF. Fill values allow 255 with 8-bit words, and
  // 32-bit words accept -1 while 16-bit words refuse it. BankSize 2 allows banks 0 and 1, and no
  // BankSize allows any bank. The list case uses first items 16 and 8, which caps the start at 8.
  const Case cases[] = {
      {"start 0", d, checks::DeviceStartAddress, 0, u""},
      {"start 1 with a full block", d, checks::DeviceStartAddress, 1,
       u"ERROR: Device start addresss 1 [0x01] should be less than ( memory size 256 - block size 256): Maximum value "
       u"accepted is 0 [0x00]"},
      {"start at the memory size", d, checks::DeviceStartAddress, 256,
       u"ERROR: Device start address 256 [0x100] could not be greater than the memory size 256 [0x100]"},
      {"start negative", d, checks::DeviceStartAddress, -1,
       u"ERROR: Device start address -1 [0xFFFFFFFF] could not be greater than the memory size 256 [0x100]"},
      {"size 256", d, checks::DeviceSize, 256, u""},
      {"size 0", d, checks::DeviceSize, 0, u""},
      {"size 257", d, checks::DeviceSize, 257,
       u"ERROR: Device size 257 [0x101] should be less than ( memory size 256 - device start 0 ): Maximum value "
       u"accepted is  256 [0x100] !"},
      {"size -1 after start 1 does not wrap", "MemorySize = 256\nDeviceStartAddress = 1\n", checks::DeviceSize, -1,
       u"ERROR: Device size -1 [0xFFFFFFFF] should be less than ( memory size 256 - device start 1 ): Maximum value "
       u"accepted is  255 [0xFF] !"},
      {"buffer start 0", d, checks::DeviceBufferStart, 0, u""},
      {"buffer start 1", d, checks::DeviceBufferStart, 1,
       u"ERROR: Buffer start addresss 1 [0x01] should be less than ( memory size 256 - block size 256): Maximum value "
       u"accepted is 0 [0x00]"},
      {"buffer start too big", d, checks::DeviceBufferStart, 300,
       u"ERROR: Buffer start address 300 [0x12C] could not be greater than the memory size 256 [0x100]"},
      {"fill start without a size", d, checks::FillStartAddress, 255, u""},
      {"fill start with a size", "MemorySize = 256\nBufferSize = 16\n", checks::FillStartAddress, 250,
       u"ERROR: Buffer start addresss 250 [0xFA] should be less than ( memory size 256 - buffer size 16): Maximum "
       u"value accepted is 240 [0xF0]"},
      {"fill start negative", d, checks::FillStartAddress, -2,
       u"ERROR: Buffer start address -2 [0xFFFFFFFE] could not be greater than the memory size 256 [0x100]"},
      {"fill size fits", "MemorySize = 256\nBufferStartAddress = 16\n", checks::FillSize, 240, u""},
      {"fill size too big", "MemorySize = 256\nBufferStartAddress = 16\n", checks::FillSize, 241,
       u"ERROR: Buffer size 241 [0xF1] should be less than ( memory size 256 - buffer start 16 ): Maximum value "
       u"accepted is  240 [0xF0] !"},
      {"fill value 255", d, checks::FillValue, 255, u""},
      {"fill value 256", d, checks::FillValue, 256,
       u"ERROR: Buffer value 256 [0x100] should be less than memory's word size 8 bits: Maximum value accepted is 255 "
       u"[0xFF] !"},
      {"fill value 65536", d, checks::FillValue, 65536,
       u"ERROR: Buffer value 65536 [0x10000] should be less than memory's word size 8 bits: Maximum value accepted is "
       u"255 [0xFF] !"},
      {"fill value 32 bits takes all", "WordSize = 32\n", checks::FillValue, -1, u""},
      {"fill value 16 bits", "WordSize = 16\n", checks::FillValue, -1,
       u"ERROR: Buffer value -1 [0xFFFFFFFF] should be less than memory's word size 16 bits: Maximum value accepted is "
       u"65535 [0xFFFF] !"},
      {"bank 1 of 2", "BankSize = 2\n", checks::Bank, 1, u""},
      {"bank 2 of 2", "BankSize = 2\n", checks::Bank, 2,
       u"ERROR: Invalid bank 2 selection : Maximum value accepted is 1 !"},
      {"bank -1 of 2", "BankSize = 2\n", checks::Bank, -1,
       u"ERROR: Invalid bank -1 selection : Maximum value accepted is 1 !"},
      {"any bank without banks", "", checks::Bank, 7, u""},
      {"list settings count by their first item", "MemorySize = 16, 32\nDeviceSize = 8,\n", checks::DeviceStartAddress,
       9,
       u"ERROR: Device start addresss 9 [0x09] should be less than ( memory size 16 - block size 8): Maximum value "
       u"accepted is 8 [0x08]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh host for each case keeps lines logged by earlier cases out of this one.
    HostFixture host;
    CObjProperties settings;
    std::istringstream in(c.settings);
    settings.Load(in);
    const std::size_t before = settings.Count();
    // The return value must be true exactly when no line is expected.
    EXPECT_EQ(c.check(settings, c.candidate), c.line.empty());
    if (c.line.empty()) {
      EXPECT_TRUE(host.user.lines.empty());
    } else {
      EXPECT_EQ(host.user.lines, std::vector<std::u16string>{c.line});
    }
    EXPECT_TRUE(host.user.messages.empty()) << "a refusal is a log line, never a message box";
    // The check only reads the settings and never adds a property to them.
    EXPECT_EQ(settings.Count(), before);
  }
}

}  // namespace
