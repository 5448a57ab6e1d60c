/*
 * Checks calvex's printf-style Format, the ReadInt and ReadReal text readers, and the Latin-1 and
 * UTF-8 conversions against fixed expected results.
 */
#include <gtest/gtest.h>

#include "app/text/Format.h"

using calvex::Format;

// A negative value under %X prints as its 32-bit two's complement, and a conversion with no
// argument left prints nothing rather than failing.
TEST(Format, ProgramFormats) {
  struct Case {
    const char* name;
    std::u16string got;
    std::u16string expected;
  };
  const Case cases[] = {
      {"signed", Format(u"%d", -3), u"-3"},
      {"hex two digits", Format(u"[0x%02X]", 1), u"[0x01]"},
      {"hex grows", Format(u"[0x%02X]", 256), u"[0x100]"},
      {"negative as hex", Format(u"%02X", -1), u"FFFFFFFF"},
      {"blank before non-negative", Format(u"% d", 256), u" 256"},
      {"blank flag keeps minus", Format(u"% d", -2), u"-2"},
      {"four hex digits", Format(u"%d (0x%04X)", 256, 256), u"256 (0x0100)"},
      {"unsigned", Format(u"%u", 0xFFFFFFFFu), u"4294967295"},
      {"two decimals", Format(u"%1.2fV", 3.3), u"3.30V"},
      {"negative real", Format(u"%1.2fV", 1.7 - 1.8), u"-0.10V"},
      {"one decimal", Format(u"%1.1fV", 1.8), u"1.8V"},
      {"text", Format(u"<%s>", std::u16string(u"a b")), u"<a b>"},
      {"percent", Format(u"100%%"), u"100%"},
      {"lower hex", Format(u"Error Code (%x)", 0x1F), u"Error Code (1f)"},
      {"width", Format(u"%5d|%-5d|%05d", 42, 42, 42), u"   42|42   |00042"},
      {"missing argument", Format(u"%d and %d", 1), u"1 and "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.expected);
  }
}

TEST(Format, ReadingsOfTexts) {
  // ReadInt reads only leading decimal digits after blanks and a sign, so "0x10" stops at the x
  // and gives 0; values out of range clamp to INT32_MAX or INT32_MIN.
  EXPECT_EQ(calvex::ReadInt(u"0x10"), 0);
  EXPECT_EQ(calvex::ReadInt(u" 42abc"), 42);
  EXPECT_EQ(calvex::ReadInt(u"-3"), -3);
  EXPECT_EQ(calvex::ReadInt(u"+7"), 7);
  EXPECT_EQ(calvex::ReadInt(u""), 0);
  EXPECT_EQ(calvex::ReadInt(u"99999999999999999999"), INT32_MAX);
  EXPECT_EQ(calvex::ReadInt(u"-99999999999999999999"), INT32_MIN);
  EXPECT_EQ(calvex::ReadInt(u"512K"), 512);
  // ReadReal accepts exponents and a leading dot but neither hex nor "inf"; an exponent without
  // digits, as in "4e", is ignored.
  EXPECT_DOUBLE_EQ(calvex::ReadReal(u"3.30V"), 3.3);
  EXPECT_DOUBLE_EQ(calvex::ReadReal(u" -1.5e1x"), -15.0);
  EXPECT_DOUBLE_EQ(calvex::ReadReal(u".5"), 0.5);
  EXPECT_DOUBLE_EQ(calvex::ReadReal(u"0x10"), 0.0);
  EXPECT_DOUBLE_EQ(calvex::ReadReal(u"V"), 0.0);
  EXPECT_DOUBLE_EQ(calvex::ReadReal(u"inf"), 0.0);
  EXPECT_DOUBLE_EQ(calvex::ReadReal(u"4e"), 4.0);
}

TEST(Format, TextConversions) {
  EXPECT_EQ(calvex::FromLatin1("\xE9t\xE9"), u"\u00E9t\u00E9");
  EXPECT_EQ(calvex::ToUtf8(u"\u00E9\u20AC"), "\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(calvex::FromUtf8("\xC3\xA9\xE2\x82\xAC"), u"\u00E9\u20AC");
  // A byte that is not valid UTF-8 becomes U+FFFD, and EqualsNoCase does not treat é and É as
  // equal.
  EXPECT_EQ(calvex::FromUtf8("\xFF"), u"\uFFFD");
  EXPECT_TRUE(calvex::EqualsNoCase(u"memorysize", u"MemorySize"));
  EXPECT_FALSE(calvex::EqualsNoCase(u"\u00E9", u"\u00C9"));
}
