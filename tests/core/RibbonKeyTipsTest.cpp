// Key tips: which tips the ribbon's elements get and what typed letters pick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands/RibbonKeyTips.h"

namespace {

using Entry = CRibbonKeyTips::Entry;

// Narrows each UTF-16 unit to one char, so traces read right only for ASCII text such as the
// labels and tips used here.
std::string Utf8(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// The tips as "element:text" for readable failures.
std::vector<std::string> Seen(const CRibbonKeyTips& tips) {
  std::vector<std::string> seen;
  // Each shown tip becomes "index:text", for example "1:ss".
  for (const CRibbonKeyTips::Shown& shown : tips.Visible()) {
    seen.push_back(std::to_string(shown.element) + ":" + Utf8(shown.text));
  }
  return seen;
}

// Assign must keep non-empty given tips as they are and give every entry a non-empty tip, with no
// tip the start of another. The closing empty label counts too.
TEST(RibbonKeyTipsTest, GivenTipsStayAndTheOthersNeverStartOneAnother) {
  // The Buffer category: three fields with given tips, buttons without.
  const Entry entries[] = {
      {u"Erase all", u""},
      {u"Fill", u""},
      {u"Start Address:", u"ss"},
      {u"Size:", u"sz"},
      {u"Value:", u"sv"},
      {u"Checksum", u""},
      {u"Copy from pattern", u""},
      {u"Copy to pattern", u""},
      {u"&Save DUT as HEX...", u""},
      {u"", u""},
  };
  const std::vector<std::u16string> tips = CRibbonKeyTips::Assign(entries);
  ASSERT_EQ(tips.size(), std::size(entries));
  EXPECT_EQ(tips[0], u"e");
  EXPECT_EQ(tips[1], u"f");
  EXPECT_EQ(tips[2], u"ss");
  EXPECT_EQ(tips[3], u"sz");
  EXPECT_EQ(tips[4], u"sv");
  for (std::size_t i = 0; i < tips.size(); ++i) {
    SCOPED_TRACE(Utf8(entries[i].label));
    ASSERT_FALSE(tips[i].empty());
    for (std::size_t j = 0; j < tips.size(); ++j) {
      if (i == j) continue;
      // Every ordered pair is checked. Without this a typed tip could complete one element while
      // still being the prefix of another.
      EXPECT_FALSE(tips[j].starts_with(tips[i])) << Utf8(tips[j]) << " starts with " << Utf8(tips[i]);
    }
  }
  // Labels that share their first letter get two letters each, taken from
  // their own text.
  EXPECT_EQ(tips[5].substr(0, 1), u"c");
  // "Checksum" and "Copy from pattern" share "c". The second gets "co", its own first two letters.
  EXPECT_EQ(tips[6], u"co");
}

TEST(RibbonKeyTipsTest, LettersNarrowTheTipsUntilOneIsComplete) {
  CRibbonKeyTips tips;
  // The empty tip at index 3 is never shown, and "SV" is shown as "sv".
  tips.Start({u"e", u"ss", u"sz", u"", u"SV"});
  EXPECT_EQ(Seen(tips), (std::vector<std::string>{"0:e", "1:ss", "2:sz", "4:sv"}));

  EXPECT_EQ(tips.Type(u'q'), std::nullopt) << "a key that fits no tip";
  EXPECT_EQ(Seen(tips).size(), 4u);
  // 'S' narrows to the "s" tips, so typed letters are matched without regard to case.
  EXPECT_EQ(tips.Type(u'S'), std::nullopt);
  EXPECT_EQ(Seen(tips), (std::vector<std::string>{"1:ss", "2:sz", "4:sv"}));
  EXPECT_EQ(tips.Type(u'e'), std::nullopt) << "fits no tip after s";
  // Only a completed tip yields an element index; every earlier key yields nullopt.
  EXPECT_EQ(tips.Type(u'v'), 4u);
  // After a completion, Visible again lists the whole level.
  EXPECT_EQ(Seen(tips).size(), 4u) << "the level stays whole for the caller to go on or end";
}

TEST(RibbonKeyTipsTest, EscapeForgetsTheLettersThenTheChoiceThenNothing) {
  CRibbonKeyTips tips;
  tips.Start({u"ss", u"sz", u"sz", u"sz"});
  tips.Type(u's');
  EXPECT_TRUE(tips.Back());
  EXPECT_EQ(Seen(tips).size(), 4u);

  // Three elements share "sz": it leads to a choice by number.
  tips.Type(u's');
  EXPECT_EQ(tips.Type(u'z'), std::nullopt);
  // A completed tip shared by several elements turns into a numbered choice, shown against the
  // element indices. Element 0 ("ss") drops out.
  EXPECT_EQ(Seen(tips), (std::vector<std::string>{"1:1", "2:2", "3:3"}));
  // Letters are ignored during a choice; only its numbers count.
  EXPECT_EQ(tips.Type(u'z'), std::nullopt);
  EXPECT_EQ(tips.Type(u'3'), 3u);

  tips.Type(u's');
  tips.Type(u'z');
  EXPECT_TRUE(tips.Back()) << "the choice goes";
  EXPECT_EQ(Seen(tips).size(), 4u);
  // At the top level Back returns false, but the tips stay active until Clear.
  EXPECT_FALSE(tips.Back()) << "nothing left to forget";
  EXPECT_TRUE(tips.Active());
  tips.Clear();
  EXPECT_FALSE(tips.Active());
  EXPECT_EQ(tips.Type(u's'), std::nullopt);
}

TEST(RibbonKeyTipsTest, AChoiceAmongTenOrMoreUsesNumbersOfOneWidth) {
  CRibbonKeyTips tips;
  // With twelve choices every number has two digits ("01" to "12"), so '1' then '2' picks choice
  // 12, which is element 11.
  tips.Start(std::vector<std::u16string>(12, u"n"));
  tips.Type(u'n');
  ASSERT_EQ(Seen(tips).front(), "0:01");
  EXPECT_EQ(tips.Type(u'1'), std::nullopt);
  EXPECT_EQ(tips.Type(u'2'), 11u);
}

}  // namespace
