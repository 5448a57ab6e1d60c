// Which commands the ribbon, menus and keys offer in each state.
#include <gtest/gtest.h>

#include "app/commands/CommandIds.h"
#include "app/commands/CommandStates.h"

namespace {

// Each row gives a command's expected answer in the three states the loop checks: nothing open, a
// device open, and a pattern open without a device. The raw id 32400 sits among the named commands
// and is expected to be on in all three.
TEST(CommandStates, EachCommandFollowsItsCondition) {
  struct Case {
    int id;
    // Enabled with neither, with a device, with a pattern and no device.
    bool idle, device, pattern;
  };
  const Case cases[] = {
      {cmd::kOpenDevice, true, true, true},
      {cmd::kAbout, true, true, true},
      {cmd::kExit, true, true, true},
      {cmd::kHelpTopics, true, true, true},
      {cmd::kMenuLink, true, true, true},
      {cmd::kOpenHex, false, true, false},
      {cmd::kOpenBin, false, true, false},
      {cmd::kSaveDutAsHex, false, true, false},
      {cmd::kEraseDut, false, true, false},
      {cmd::kFillDut, false, true, false},
      {cmd::kDutChecksum, false, true, false},
      {cmd::kSaveHex, false, false, true},
      {cmd::kSaveBin, false, false, true},
      {cmd::kSaveHexAs, false, false, true},
      {cmd::kSaveBinAs, false, false, true},
      {cmd::kCopyFromPattern, false, false, true},
      {cmd::kCopyToPattern, false, false, true},
      {cmd::kErasePattern, false, false, true},
      {cmd::kPatternChecksum, false, false, true},
      {cmd::kDeviceRead, true, true, true},
      {32400, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Enabled returns an optional bool, and comparing an empty one with a plain bool fails, so
    // each row also proves that the table gives the command a fixed answer.
    EXPECT_EQ(commands::Enabled(c.id, false, false), c.idle);
    EXPECT_EQ(commands::Enabled(c.id, true, false), c.device);
    EXPECT_EQ(commands::Enabled(c.id, false, true), c.pattern);
  }
}

TEST(CommandStates, OthersDecideTheirOwn) {
  // An empty result means the table leaves the id to its own handler; 31999 and 32401 get no
  // answer even though 32400 is in the table.
  for (const int id : {cmd::kOutputPane, cmd::kWindows, cmd::kFillStart, cmd::kVccSlider, cmd::kSequentialRead,
                       cmd::kStatusLink, 31999, 32401}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(commands::Enabled(id, true, true).has_value());
  }
}

}  // namespace
