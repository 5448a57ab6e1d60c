/*
 * Tests how device description text becomes properties and back. Load reads "name = value" lines
 * into a CObjProperties, attaching # and // comment lines to the next property, and each value is
 * parsed by CObjPropertyValue into one text or a comma list. Loading again into the same list
 * replaces what it held. On a syntax error Load shows one OK message through the recording user,
 * throws CReportedError and keeps the properties read before the bad line. ToText writes names,
 * values and comments so that reloading the text gives the same list.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/text/Format.h"
#include "app/host/ReportedError.h"
#include "device/ObjProperties.h"
#include "tests/core/RecordingUser.h"

using calvex::Format;

namespace {

// One property as a test expects it: name, value as written back, comment.
struct Expected {
  std::u16string name;
  std::u16string value;
  std::u16string comment;
};

// Records each property with its value as ToText writes it, so comparisons cover what a saved file
// would contain.
std::vector<Expected> Describe(const CObjProperties& list) {
  std::vector<Expected> out;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const CObjProperty& p = list.At(i);
    out.push_back({p.name, p.value.ToText(), p.comment});
  }
  return out;
}

bool operator==(const Expected& a, const Expected& b) {
  return a.name == b.name && a.value == b.value && a.comment == b.comment;
}

// Lets gtest print a mismatching Expected as "name = value #comment".
void PrintTo(const Expected& e, std::ostream* os) {
  *os << calvex::ToUtf8(e.name) << " = " << calvex::ToUtf8(e.value) << " #" << calvex::ToUtf8(e.comment);
}

class PropertyList : public ::testing::Test {
 protected:
  // Loads the text; returns false when Load failed with the reported error.
  bool Load(const std::string& text) {
    std::istringstream in(text);
    try {
      list.Load(in);
      return true;
    } catch (const CReportedError&) {
      return false;
    }
  }
  HostFixture host;
  CObjProperties list;
};

TEST_F(PropertyList, LoadsLinesCommentsAndValues) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<Expected> expected;
  };
  // Comment text keeps the blanks after the mark. Consecutive comments join with a newline, a
  // blank line between them does not split them, and a comment after the last property is dropped.
  // Byte 0xFC reads as U+00FC.
  const Case cases[] = {
      {"only comments and blanks", "# a\n\n// b\n   \n", {}},
      {"comment keeps blanks after the mark",
       "#  Memory size\nMemorySize = 256\n",
       {{u"MemorySize", u"256", u"  Memory size"}}},
      {"two comments join, a blank line between keeps them", "# one\n//two\n\nA = 1\n", {{u"A", u"1", u" one\ntwo"}}},
      {"comment after the last property is dropped", "A = 1\n# tail\n", {{u"A", u"1", u""}}},
      {"spacing around =",
       "Name=X\nName = X\n\tName\t=\tX  \r\n",
       {{u"Name", u"X", u""}, {u"Name", u"X", u""}, {u"Name", u"X", u""}}},
      {"CR LF line ends", "A = 1\r\nB = 2\r\n", {{u"A", u"1", u""}, {u"B", u"2", u""}}},
      {"no line end at the end", "A = 1", {{u"A", u"1", u""}}},
      {"underscore name and digits", "_CanUse2 = a, b\n", {{u"_CanUse2", u"a, b", u""}}},
      {"quoted value", "File = 'My Device.dev'\n", {{u"File", u"'My Device.dev'", u""}}},
      {"bytes above 127 in a value", "Manufacturer = M\xFCller\n", {{u"Manufacturer", u"M\u00FCller", u""}}},
      {"slashes inside a line are text", "Url = a//b\n", {{u"Url", u"a//b", u""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Load(c.file));
    EXPECT_EQ(Describe(list), c.expected);
  }
  EXPECT_TRUE(host.user.messages.empty());
}

TEST_F(PropertyList, SyntaxErrorsShowTheirMessageOnceAndKeepEarlierProperties) {
  struct Case {
    const char* name;
    std::string file;
    std::u16string message;
    std::size_t kept;
  };
  // Each bad file shows exactly one OK message. "kept" counts properties read before the bad line:
  // "A = 1" survives when a later line fails. In these literals "\b" is a backspace character
  // followed by "efore".
  const Case cases[] = {
      {"name starts with a digit", "A = 1\n2Fast = 1\nB = 2\n", u"Invalid property name in <2Fast = 1>", 1},
      {"byte above 127 starts a name", "\xE9t\xE9 = 1\n", u"Invalid property name in <\u00E9t\u00E9 = 1>", 0},
      {"no equals sign", "Name X\n", u"Invalid syntax (character '=' not found) in <Name X>", 0},
      {"name only", "Name\n", u"Invalid syntax (character '=' not found) in <Name>", 0},
      {"unquoted blank", "File = My Device.dev\n", u"Expecting a separator in property value < My Device.dev>\before<>",
       0},
      {"comment mark after a value is a token", "A = 1 // note\n",
       u"Expecting a separator in property value < 1 // note>\before< note>", 0},
      {"NUL byte", std::string("A = 1\nB = x\0y\n", 13),
       u"Invalid device description: line 2 holds a NUL character (this is not a text file)", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.user.messages.clear();
    EXPECT_FALSE(Load(c.file));
    ASSERT_EQ(host.user.messages.size(), 1u);
    EXPECT_EQ(host.user.messages[0].text, c.message);
    EXPECT_EQ(host.user.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(list.Count(), c.kept);
  }
}

TEST_F(PropertyList, SeparatorMessageHoldsABackspace) {
  EXPECT_FALSE(Load("X = a b\n"));
  ASSERT_EQ(host.user.messages.size(), 1u);
  const std::u16string& text = host.user.messages[0].text;
  // Builds the expected text with char16_t(8) spelled out, showing that the "\b" in the other
  // expectations is a backspace character.
  EXPECT_EQ(text, std::u16string(u"Expecting a separator in property value < a b>") + char16_t(8) + u"efore<>");
}

TEST_F(PropertyList, ValueGrammar) {
  struct Case {
    const char* name;
    std::u16string text;
    bool list;
    std::vector<std::u16string> items;  // the single text when not a list
  };
  // "a," is a list of one item, "," is a list of one empty item, and ", a" is a list of two. An
  // unclosed quote takes the rest as one text. A quote inside a bare token stays part of the
  // token.
  const Case cases[] = {
      {"nothing", u"", false, {u""}},
      {"single", u"24C02", false, {u"24C02"}},
      {"quoted", u"'two words'", false, {u"two words"}},
      {"double quoted with apostrophe", u"\"it's here\"", false, {u"it's here"}},
      {"unclosed quote takes the rest", u"'a, b", false, {u"a, b"}},
      {"three items", u"a, b, c", true, {u"a", u"b", u"c"}},
      {"trailing comma", u"a,", true, {u"a"}},
      {"empty middle item", u"a, , b", true, {u"a", u"", u"b"}},
      {"leading comma", u", a", true, {u"", u"a"}},
      {"comma alone", u",", true, {u""}},
      {"quoted comma", u"'a,b', c", true, {u"a,b", u"c"}},
      {"quote inside a bare token", u"it's", false, {u"it's"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CObjPropertyValue v;
    v.ParseValue(c.text);
    EXPECT_EQ(v.IsList(), c.list);
    if (c.list) {
      std::vector<std::u16string> items;
      for (const auto& item : v.Items()) items.push_back(item.Text());
      EXPECT_EQ(items, c.items);
      // A list's own Text is empty, and its texts are held by the items.
      EXPECT_EQ(v.Text(), u"");
    } else {
      EXPECT_EQ(v.Text(), c.items[0]);
    }
    // What ToText writes reads back as the same value.
    CObjPropertyValue again;
    // The round trip checks the written text, the list flag and the item count.
    again.ParseValue(v.ToText());
    EXPECT_EQ(again.ToText(), v.ToText());
    EXPECT_EQ(again.IsList(), v.IsList());
    EXPECT_EQ(again.Items().size(), v.Items().size());
  }
  EXPECT_TRUE(host.user.messages.empty());
}

TEST_F(PropertyList, FailedParseKeepsWhatWasRead) {
  CObjPropertyValue v;
  // "a, b c" fails at the blank in the second item. The items read so far stay, and the second
  // holds "b".
  EXPECT_THROW(v.ParseValue(u"a, b c"), CReportedError);
  ASSERT_EQ(v.Items().size(), 2u);
  EXPECT_EQ(v.Items()[1].Text(), u"b");
  EXPECT_EQ(host.user.MessageTexts(),
            std::vector<std::u16string>{u"Expecting a separator in property value <a, b c>\before<>"});
}

TEST_F(PropertyList, GetItemRefusesIndexesOutsideTheList) {
  CObjPropertyValue v;
  v.ParseValue(u"a, b");
  EXPECT_EQ(v.GetItem(1).Text(), u"b");
  // GetItem takes a signed index. -1 is refused and reported as -1 against the count of 2.
  EXPECT_THROW(v.GetItem(2), CReportedError);
  EXPECT_THROW(v.GetItem(-1), CReportedError);
  EXPECT_EQ(host.user.MessageTexts(), (std::vector<std::u16string>{u"Invalid property list index 2 (should be < 2)",
                                                                   u"Invalid property list index -1 (should be < 2)"}));
}

TEST_F(PropertyList, FindIgnoresAsciiCaseAndReturnsTheFirst) {
  // Find ignores ASCII case and returns the first match, so "PAGESIZE" finds 8 rather than 16. The
  // prefix "Page" matches nothing.
  ASSERT_TRUE(Load("MemorySize = 256\nPageSize = 8\npagesize = 16\n"));
  ASSERT_NE(list.Find(u"memorysize"), nullptr);
  EXPECT_EQ(list.Find(u"memorysize")->name, u"MemorySize");
  EXPECT_EQ(list.Find(u"PAGESIZE")->value.Text(), u"8");
  EXPECT_EQ(list.Find(u"Page"), nullptr);
}

TEST_F(PropertyList, IntegerAndRealByTheFirstItemRule) {
  struct Case {
    const char* name;
    std::u16string text;
    std::int32_t integer;
    double real;
  };
  // Int and Real read a decimal from the first item, skipping leading blanks and stopping at the
  // first character that does not continue the number. "0x10" gives 0, "3.30V" gives 3 and 3.3,
  // and an empty first item gives 0.
  const Case cases[] = {
      {"hex is not read", u"0x10", 0, 0.0},
      {"stops at the first other character", u" 42abc", 42, 42.0},
      {"negative", u"-3", -3, -3.0},
      {"volts", u"3.30V", 3, 3.3},
      {"list reads its first item", u"7, 9", 7, 7.0},
      {"list with empty first item", u", 9", 0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CObjPropertyValue v;
    v.ParseValue(c.text);
    EXPECT_EQ(v.Int(), c.integer);
    EXPECT_DOUBLE_EQ(v.Real(), c.real);
  }
}

TEST_F(PropertyList, WrittenListReadsBackWithNamesValuesAndComments) {
  // The file mixes both comment marks and an empty comment. It also has a quoted item with blanks,
  // a trailing comma, an empty value, empty items, both quote kinds and a bare token holding
  // quotes.
  const std::string file =
      "#  Memory size\n// second line\nMemorySize = 256\n#\n#x\n_CanUse = ' TWINLINE ', other,\n"
      "Empty =\nItems = a, , b, ,\nQuote = \"it's, fine\"\nTick = 'say \"hi\"'\nMark = a'\"b\n";
  ASSERT_TRUE(Load(file));
  const auto before = Describe(list);
  const std::u16string written = list.ToText();
  // The written text is turned back into bytes with ToLatin1, matching how Load reads bytes above
  // 127.
  ASSERT_TRUE(Load(calvex::ToLatin1(written)));
  EXPECT_EQ(Describe(list), before);
  // The trailing comma adds no item to _CanUse, so it has two. "a, , b, ," gives four items.
  EXPECT_EQ(list.Find(u"_CanUse")->value.Items().size(), 2u);
  EXPECT_EQ(list.Find(u"Items")->value.Items().size(), 4u);
}

}  // namespace
