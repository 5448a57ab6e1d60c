// The caption bar's hints: one per use, in table order, starting over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands/CommandHints.h"
#include "app/commands/CommandIds.h"

namespace {

// rows are 1-based indexes into Table(). For example, the checksum hints are rows 1..4, and the
// fifth use starts over at row 1. A command with a single hint, such as fill, repeats it. Each
// case uses a fresh CCommandHints.
TEST(CommandHints, EachCommandCyclesThroughItsOwnHints) {
  struct Case {
    const char* name;
    int id;
    int uses;
    std::vector<int> rows;  // 1-based rows of the table, in the order shown
  };
  const Case cases[] = {
      {"checksum", cmd::kDutChecksum, 5, {1, 2, 3, 4, 1}}, {"pattern checksum", cmd::kPatternChecksum, 4, {5, 6, 7, 5}},
      {"erase buffer", cmd::kEraseDut, 4, {8, 9, 10, 8}},  {"fill", cmd::kFillDut, 2, {14, 14}},
      {"read", cmd::kDeviceRead, 4, {15, 16, 17, 15}},     {"verify", cmd::kDeviceVerify, 2, {19, 19}},
      {"open device", cmd::kOpenDevice, 1, {20}},          {"open bin", cmd::kOpenBin, 3, {23, 24, 23}},
      {"save bin as", cmd::kSaveBinAs, 1, {28}},
  };
  const auto table = CCommandHints::Table();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCommandHints hints;
    for (int use = 0; use < c.uses; ++use) {
      SCOPED_TRACE(use);
      const auto text = hints.Next(c.id);
      ASSERT_TRUE(text.has_value());
      EXPECT_EQ(*text, table[static_cast<std::size_t>(c.rows[static_cast<std::size_t>(use)] - 1)].text);
    }
  }
}

// Next returns no value for ids with no hints, including 0 and plain numbers in the 32000 range.
TEST(CommandHints, CommandsWithoutHintsLeaveTheCaptionAlone) {
  CCommandHints hints;
  for (const int id : {0, cmd::kExit, cmd::kAbout, cmd::kMenuLink, cmd::kCopyFromPattern, 32003, 32032}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(hints.Next(id).has_value());
  }
}

// One object keeps a separate count per command, so a pattern checksum between two checksums does
// not move the checksum count. A new object starts again at the first hint.
TEST(CommandHints, CommandsCountTheirUsesApart) {
  CCommandHints hints;
  EXPECT_EQ(*hints.Next(cmd::kDutChecksum), CCommandHints::Table()[0].text);
  EXPECT_EQ(*hints.Next(cmd::kPatternChecksum), CCommandHints::Table()[4].text);
  EXPECT_EQ(*hints.Next(cmd::kDutChecksum), CCommandHints::Table()[1].text);
  // A second set of counts starts from the beginning.
  CCommandHints fresh;
  EXPECT_EQ(*fresh.Next(cmd::kDutChecksum), CCommandHints::Table()[0].text);
}

// After kWornOut calls that return a hint, the next call for the same command returns none.
TEST(CommandHints, WornOutHintsAreNeverShownAgain) {
  CCommandHints hints;
  const std::uint32_t cycles = CCommandHints::kWornOut;
  for (std::uint32_t i = 0; i < cycles; ++i) ASSERT_TRUE(hints.Next(cmd::kDeviceWrite).has_value());
  EXPECT_FALSE(hints.Next(cmd::kDeviceWrite).has_value());
}

// The table holds 28 rows of UTF-16 text, and embedded quotes survive as plain characters.
TEST(CommandHints, TextsKeepTheirQuotes) {
  const auto table = CCommandHints::Table();
  ASSERT_EQ(table.size(), 28u);
  EXPECT_EQ(table[0].text,
            u"If the checksum (in output window) is as expected you may \"Write\" the content into the memory");
  EXPECT_EQ(table[18].text, u"Check if there are any errors in marked with red in the buffer tab");
  EXPECT_EQ(table[10].text, u"Try saving the data using \"Save\" or \"Save as...\" commands");
}

}  // namespace
