// The host side of the plug-in API, called as a plug-in calls it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PluginFixture.h"
#include "include/CalvexApi.h"
#include "include/CalvexPlatform.h"

using ::testing::ElementsAre;

namespace {

// With no current device every query answers 0, null or an empty comment, both setters answer 0,
// and no message box appears.
TEST(PluginApiNoDevice, PropertiesReadAsMissing) {
  HostFixture fixture;
  ASSERT_EQ(Host().CurrentDevice(), nullptr);
  EXPECT_EQ(IsDeviceProperty(u"Name"), 0);
  EXPECT_EQ(IsDevPropList(u"Name"), 0);
  EXPECT_EQ(DevPropListItems(u"Name"), 0);
  EXPECT_EQ(GetDevPropInt(u"Name", 0), 0);
  EXPECT_EQ(GetDevPropDouble(u"Name", 0), 0.0);
  EXPECT_EQ(GetDevPropString(u"Name", 0), nullptr);
  EXPECT_EQ(std::u16string(GetDevPropComment(u"Name")), u"");
  EXPECT_EQ(DevicePropertySet(u"Name", u"x"), 0);
  EXPECT_EQ(SetDevPropComment(u"Name", u"x"), 0);
  EXPECT_TRUE(fixture.user.messages.empty());
}

class PluginApiTest : public PluginTest {
 protected:
  void SetUp() override {
    // Each test starts from a freshly opened device with a commented DeviceVolts and a two-item
    // Nested list; messages from opening are cleared so each test counts only its own.
    ASSERT_TRUE(doc.Open(WriteDevice("Alpha, ' Two '", "# volts\nDeviceVolts = 3.30V\nNested = a,b\n")));
    hostUser.user.messages.clear();
  }
  void TearDown() override {
    // Closing must succeed before the base fixture tears down.
    EXPECT_TRUE(doc.Close());
    PluginTest::TearDown();
  }
  CDeviceDocument doc;
};

TEST_F(PluginApiTest, PropertyReadings) {
  struct Case {
    const char* name;
    const char16_t* property;
    int index;
    int isProperty, isList, items, integer;
    double real;
    const char16_t* text;
  };
  // Names match regardless of case. A single value ignores the index, and 3.30V reads as integer
  // 3, real 3.3 and its full text. A list item that is not a number reads as 0, and indexes
  // outside 0..items-1 give null text.
  const Case cases[] = {
      {"single value, index ignored", u"memorysize", 7, 1, 0, 0, 16, 16.0, u"16"},
      {"real with unit", u"DeviceVolts", 0, 1, 0, 0, 3, 3.3, u"3.30V"},
      {"list item", u"_CanUse", 1, 1, 1, 2, 0, 0.0, u"Two"},
      {"list index past the end", u"_CanUse", 5, 1, 1, 2, 0, 0.0, nullptr},
      {"negative list index", u"_CanUse", -1, 1, 1, 2, 0, 0.0, nullptr},
      {"absent", u"NoSuch", 0, 0, 0, 0, 0, 0.0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsDeviceProperty(c.property), c.isProperty);
    EXPECT_EQ(IsDevPropList(c.property), c.isList);
    EXPECT_EQ(DevPropListItems(c.property), c.items);
    EXPECT_EQ(GetDevPropInt(c.property, c.index), c.integer);
    EXPECT_DOUBLE_EQ(GetDevPropDouble(c.property, c.index), c.real);
    const char16_t* text = GetDevPropString(c.property, c.index);
    if (c.text) {
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(std::u16string(text), c.text);
    } else {
      EXPECT_EQ(text, nullptr);
    }
  }
}

TEST_F(PluginApiTest, Comments) {
  // The text after # keeps its leading space; setting nullptr clears it, and an absent property
  // gives an empty string rather than null.
  EXPECT_EQ(std::u16string(GetDevPropComment(u"DeviceVolts")), u" volts");
  EXPECT_EQ(SetDevPropComment(u"DeviceVolts", u"supply"), 1);
  EXPECT_EQ(std::u16string(GetDevPropComment(u"DeviceVolts")), u"supply");
  EXPECT_EQ(SetDevPropComment(u"DeviceVolts", nullptr), 1);
  EXPECT_EQ(std::u16string(GetDevPropComment(u"DeviceVolts")), u"");
  EXPECT_EQ(std::u16string(GetDevPropComment(u"NoSuch")), u"");
}

TEST_F(PluginApiTest, DevicePropertySetResults) {
  // 2 means a new property, appended last; 1 means an existing one, found here as bank in another
  // case.
  EXPECT_EQ(DevicePropertySet(u"Bank", u"1"), 2);
  EXPECT_EQ(doc.Properties().At(doc.Properties().Count() - 1).name, u"Bank");
  EXPECT_EQ(DevicePropertySet(u"bank", u"0"), 1);
  EXPECT_EQ(GetDevPropInt(u"Bank", 0), 0);
  EXPECT_TRUE(hostUser.user.messages.empty());

  // A new property whose text does not parse is not created.
  EXPECT_EQ(DevicePropertySet(u"Other", u"1 2"), 0);
  EXPECT_EQ(IsDeviceProperty(u"Other"), 0);
  // One message box reports the text that failed to parse.
  EXPECT_EQ(hostUser.user.messages.size(), 1u);

  // Outside a device function an existing property's bad text cannot abandon
  // anything: the message is shown and the call answers 0.
  EXPECT_EQ(DevicePropertySet(u"Bank", u"1 2"), 0);
  EXPECT_EQ(hostUser.user.messages.size(), 2u);
}

TEST_F(PluginApiTest, ReturnedTextStaysUntilThePropertyIsSetAgain) {
  // The returned pointer must stay readable while other properties change.
  const char16_t* before = GetDevPropString(u"Name", 0);
  ASSERT_NE(before, nullptr);
  DevicePropertySet(u"Bank", u"1");  // another property changes nothing here
  EXPECT_EQ(std::u16string(before), u"T24");
}

// A plug-in may set a property to the very text it was handed for it; the
// host must not free that text before it has read it.
TEST_F(PluginApiTest, PropertySetToItsOwnReturnedText) {
  // Setting Nested to its item 1 replaces the two-item list with the single value b.
  EXPECT_EQ(DevicePropertySet(u"Nested", GetDevPropString(u"Nested", 1)), 1);
  EXPECT_EQ(IsDevPropList(u"Nested"), 0);
  EXPECT_EQ(std::u16string(GetDevPropString(u"Nested", 0)), u"b");
  EXPECT_EQ(DevicePropertySet(u"Name", GetDevPropString(u"Name", 0)), 1);
  EXPECT_EQ(std::u16string(GetDevPropString(u"Name", 0)), u"T24");
}

// The DUT buffer has 16 words of 8 bits: writing 0x1A5 keeps 0xA5, indexes outside 0..15 write
// nothing and read -1, and a flag written as 0x101 reads back as 1.
TEST_F(PluginApiTest, Buffer) {
  const int size = BufferSize();
  ASSERT_EQ(size, 16);
  EXPECT_EQ(BufferWordSize(), 8);
  struct Case {
    const char* name;
    int index;
    int written;
  };
  const Case cases[] = {{"first", 0, 1}, {"last", size - 1, 1}, {"one past", size, 0}, {"negative", -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BufferWrite(c.index, 0x1A5), c.written);
    EXPECT_EQ(BufferRead(c.index), c.written ? 0xA5 : -1);
    EXPECT_EQ(BufferWriteFlag(c.index, 0x101), c.written);
  }
  EXPECT_EQ(Host().DutBuffer().ReadFlag(0), 1);
  // A plain value write resets the word's flag to 0.
  EXPECT_EQ(BufferWrite(0, 3), 1);
  EXPECT_EQ(Host().DutBuffer().ReadFlag(0), 0);
}

TEST_F(PluginApiTest, OutputReachesThePort) {
  // Msg, ProgressBar and Caption each land in their own recorded list.
  Msg(u"a line");
  ProgressBar(u"working", 40);
  Caption(u"caption");
  EXPECT_EQ(hostUser.user.lines.back(), u"a line");
  EXPECT_THAT(hostUser.user.progress, ElementsAre(std::pair<std::u16string, int>(u"working", 40)));
  EXPECT_EQ(hostUser.user.captions.back(), u"caption");
}

TEST_F(PluginApiTest, HandlerFunctions) {
  // A handler named ALPHA is refused while Beta is accepted; adding READ to Beta is refused with
  // the duplicate message naming both.
  EXPECT_EQ(AddDeviceHandler(u"ALPHA"), nullptr);
  CalvexHandle handle = AddDeviceHandler(u"Beta");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(AddDeviceFunction(handle, u"READ", nullptr, u"again", 0), 0);
  EXPECT_THAT(Messages(), ElementsAre(calvex::Format(CDeviceHandlers::kDuplicateMessage, u"READ", u"Beta")));
  EXPECT_EQ(AddDeviceFunction(handle, u"Erase", nullptr, u"erases", 3), 1);
  // Removal answers 1 once and 0 after; a removed handle accepts no functions.
  EXPECT_EQ(RemoveDeviceHandler(handle), 1);
  EXPECT_EQ(RemoveDeviceHandler(handle), 0);
  EXPECT_EQ(AddDeviceFunction(handle, u"Late", nullptr, u"", 0), 0);
  // A handle is never given out again, so a stale one names nothing.
  CalvexHandle next = AddDeviceHandler(u"Beta");
  EXPECT_NE(next, handle);
  EXPECT_EQ(RemoveDeviceHandler(handle), 0);
  EXPECT_EQ(RemoveDeviceHandler(next), 1);
  EXPECT_EQ(RemoveDeviceHandler(nullptr), 0);
}

TEST_F(PluginApiTest, PlatformServices) {
  // The queued answer No comes back as CALVEX_ANSWER_NO.
  hostUser.user.answers.push_back(MsgAnswer::No);
  EXPECT_EQ(CalvexMessageBox(u"Sure?", CALVEX_ICON_QUESTION, CALVEX_BUTTONS_YES_NO), CALVEX_ANSWER_NO);
  // An unknown icon and buttons value fall back to no icon and an OK button, answering OK.
  EXPECT_EQ(CalvexMessageBox(u"odd", 99, -1), CALVEX_ANSWER_OK);
  const auto& m = hostUser.user.messages;
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].icon, MsgIcon::Question);
  EXPECT_EQ(m[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(m[1].icon, MsgIcon::None);
  EXPECT_EQ(m[1].buttons, MsgButtons::Ok);
  CalvexWaitCursor(1);
  CalvexWaitCursor(0);
  EXPECT_THAT(hostUser.user.waitCursor, ElementsAre(true, false));
  EXPECT_EQ(CalvexHasDesktopWindow(), 0);
}

}  // namespace
