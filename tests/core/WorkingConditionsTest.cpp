// The user's check-box changes in the properties pane reach the device.
#include <gtest/gtest.h>

#include "PluginFixture.h"
#include "app/commands/WorkingConditions.h"
#include "device/DeviceSetup.h"

namespace {

// Each test opens a freshly written device before it runs and must be able to close it afterwards.
class WorkingConditionsTest : public PluginTest {
 protected:
  void SetUp() override { ASSERT_TRUE(doc.Open(WriteDevice("Alpha,", "PageSize = 8\n"))); }
  void TearDown() override {
    // The document is closed before the base fixture's teardown runs.
    EXPECT_TRUE(doc.Close());
    PluginTest::TearDown();
  }

  CPropertiesModel& Pane() { return Host().PropertiesPane(); }
  // Where the item sits in the pane: group and item index.
  std::pair<std::size_t, std::size_t> Find(std::u16string_view group, std::u16string_view name) {
    // Linear search by exact group name, then by exact item name; the first match wins.
    const auto& groups = Pane().Groups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
      if (groups[g].name != group) continue;
      for (std::size_t i = 0; i < groups[g].items.size(); ++i) {
        if (groups[g].items[i].name == name) return {g, i};
      }
    }
    // A missing item records a failure and returns {0, 0}, so the calling test still runs and
    // fails there, not here.
    ADD_FAILURE() << "no item " << calvex::ToUtf8(std::u16string(name));
    return {0, 0};
  }
  // Reads the device property's current text, which is what the check-box changes write.
  std::u16string Property(std::u16string_view key) { return doc.Properties().Find(key)->value.Text(); }

  CDeviceDocument doc;
};

TEST_F(WorkingConditionsTest, CheckBoxesWriteTheirDeviceProperty) {
  struct Case {
    const char16_t* item;
    bool ticked;
    const char16_t* key;
    const char16_t* text;
  };
  // The cases run in order against one open device, so each sees the state the previous one left.
  // Write Protect is set first, then cleared.
  const Case cases[] = {
      {u"Sequential read", false, u"DeviceSeqRead", u"0"},   {u"Sequential read", true, u"DeviceSeqRead", u"1"},
      {u"Page mode", false, u"DevicePageMode", u"0"},        {u"Page mode", true, u"DevicePageMode", u"1"},
      {u"Write Protect", true, u"DeviceWriteProtect", u"1"}, {u"Write Protect", false, u"DeviceWriteProtect", u"0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(calvex::ToUtf8(c.item) + (c.ticked ? " ticked" : " cleared"));
    // Group and item indices are looked up again for each case rather than assumed.
    const auto [g, i] = Find(setup::kWorkingGroup, c.item);
    // True means the change reached the device, and the property text is then "0" or "1".
    EXPECT_TRUE(working::ApplyCheckBoxChange(Pane(), g, i, c.ticked));
    EXPECT_EQ(Property(c.key), c.text);
    EXPECT_EQ(Pane().Groups()[g].items[i].checked, c.ticked);
  }
}

TEST_F(WorkingConditionsTest, OnlyWorkingConditionCheckBoxesWrite) {
  // A check box in another group keeps its new state but writes nothing.
  ASSERT_TRUE(Pane().AddGroup(u"Extra"));
  // The item has the same name as a working-condition box but sits in another group, so the name
  // alone is not enough to write.
  CPropertyItem box{u"Sequential read", {}, u"elsewhere"};
  box.checkBox = true;
  ASSERT_TRUE(Pane().AddGroupItem(u"Extra", box));
  const auto [g, i] = Find(u"Extra", u"Sequential read");
  // The call returns false and DeviceSeqRead keeps the "1" it had when the device opened, even
  // though the box now reads ticked.
  EXPECT_FALSE(working::ApplyCheckBoxChange(Pane(), g, i, true));
  EXPECT_TRUE(Pane().Groups()[g].items[i].checked);
  EXPECT_EQ(Property(u"DeviceSeqRead"), u"1");

  // A check box of the group with a name nobody stands behind.
  CPropertyItem other{u"Other box", {}, u""};
  other.checkBox = true;
  ASSERT_TRUE(Pane().AddGroupItem(setup::kWorkingGroup, other));
  const auto [wg, wi] = Find(setup::kWorkingGroup, u"Other box");
  // An unknown name in the right group also returns false, while the pane still records the tick.
  EXPECT_FALSE(working::ApplyCheckBoxChange(Pane(), wg, wi, true));
  EXPECT_TRUE(Pane().Groups()[wg].items[wi].checked);

  // Items that are not check boxes never change through the pane.
  const auto [vg, vi] = Find(setup::kWorkingGroup, u"Device VCC");
  // Device VCC is a plain value item: the call fails and its checked flag stays false.
  EXPECT_FALSE(working::ApplyCheckBoxChange(Pane(), vg, vi, true));
  EXPECT_FALSE(Pane().Groups()[vg].items[vi].checked);
}

TEST_F(WorkingConditionsTest, NothingIsWrittenWithoutTheMainWindow) {
  const auto [g, i] = Find(setup::kWorkingGroup, u"Sequential read");
  // With no UI attached the change is refused. The property keeps "1", but the pane item still
  // takes the cleared state.
  Host().AttachUi(nullptr);
  EXPECT_FALSE(working::ApplyCheckBoxChange(Pane(), g, i, false));
  // The user interface is reattached before the checks and teardown.
  Host().AttachUi(&hostUser.user);
  EXPECT_EQ(Property(u"DeviceSeqRead"), u"1");
  EXPECT_FALSE(Pane().Groups()[g].items[i].checked);
}

TEST(WorkingConditionKeys, NamesCompareExactly) {
  // KeyFor maps a box name to its property key and returns nullptr for any name that differs even
  // in letter case.
  EXPECT_EQ(std::u16string(working::KeyFor(u"Page mode")), u"DevicePageMode");
  EXPECT_EQ(working::KeyFor(u"page mode"), nullptr);
  EXPECT_EQ(working::KeyFor(u"Write protect"), nullptr);
  EXPECT_EQ(working::KeyFor(u"Device VCC"), nullptr);
}

}  // namespace
