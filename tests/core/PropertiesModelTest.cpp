// The properties pane's content without the window.
#include <gtest/gtest.h>

#include "device/Observer.h"
#include "device/PropertiesModel.h"

namespace {

// Counts only notifications carrying kHintChanged, so a test can show that a call notified exactly
// once or not at all.
class CountingObserver : public CObserver {
 public:
  void Update(CObservable*, int hint, void*) override {
    if (hint == CPropertiesModel::kHintChanged) ++changes;
  }
  int changes = 0;
};

// Builds a check-box item with the given state, an empty value and the description "box".
CPropertyItem Box(std::u16string name, bool checked) {
  CPropertyItem item{std::move(name), {}, u"box"};
  item.checkBox = true;
  item.checked = checked;
  return item;
}

class PropertiesModelTest : public ::testing::Test {
 protected:
  // Attach links the observer to the model so that the model's change notifications reach Update.
  PropertiesModelTest() { Attach(observer, model); }
  CPropertiesModel model;
  CountingObserver observer;
};

TEST_F(PropertiesModelTest, RefusedChangesLeaveContentAndObserversAlone) {
  ASSERT_TRUE(model.AddGroup(u"Working conditions"));
  ASSERT_TRUE(model.AddGroupItem(u"Working conditions", {u"Device VCC", u"3.30 V", u"vcc"}));
  // Takes the count after setup so the refused calls below can be shown to add no notification.
  const int changes = observer.changes;

  EXPECT_FALSE(model.AddGroup(u"Working conditions"));
  // The group exists only as "Working conditions", so a name that differs only in case is not
  // found.
  EXPECT_FALSE(model.AddGroupItem(u"working conditions", {u"x", u"1", u""}));
  EXPECT_FALSE(model.SetWorkingValue({u"No such item", u"1", u""}));
  // SetChecked takes a group index and then an item index. Item 0 is not a check box, and item 1
  // and group 1 do not exist.
  EXPECT_FALSE(model.SetChecked(0, 0, true)) << "not a check box";
  EXPECT_FALSE(model.SetChecked(0, 1, true));
  EXPECT_FALSE(model.SetChecked(1, 0, true));

  EXPECT_EQ(observer.changes, changes);
  ASSERT_EQ(model.Groups().size(), 1u);
  ASSERT_EQ(model.Groups()[0].items.size(), 1u);
  EXPECT_FALSE(model.Groups()[0].items[0].checked);
}

TEST_F(PropertiesModelTest, WorkingValueUpdatesTheFirstItemOfItsNameInWorkingConditions) {
  ASSERT_TRUE(model.AddGroup(u"Working conditions"));
  ASSERT_TRUE(model.AddGroup(u"Other"));
  for (const char16_t* group : {u"Working conditions", u"Other"}) {
    ASSERT_TRUE(model.AddGroupItem(group, {u"Device VCC", u"3.30 V", u"vcc"}));
    ASSERT_TRUE(model.AddGroupItem(group, {u"Device VCC", u"9.99 V", u"second of the name"}));
  }
  const int changes = observer.changes;
  // Only the value is taken over. The passed description "ignored" leaves the item's "vcc" in
  // place.
  EXPECT_TRUE(model.SetWorkingValue({u"Device VCC", u"2.50 V", u"ignored"}));
  EXPECT_EQ(observer.changes, changes + 1);
  const auto& working = model.Groups()[0].items;
  EXPECT_EQ(working[0].value, u"2.50 V");
  EXPECT_EQ(working[0].description, u"vcc");
  EXPECT_EQ(working[1].value, u"9.99 V") << "only the first item of the name";
  EXPECT_EQ(model.Groups()[1].items[0].value, u"3.30 V") << "other groups keep theirs";
}

TEST_F(PropertiesModelTest, SetCheckedChangesOnlyTheNamedItem) {
  ASSERT_TRUE(model.AddGroup(u"Working conditions"));
  ASSERT_TRUE(model.AddGroupItem(u"Working conditions", Box(u"Page mode", true)));
  ASSERT_TRUE(model.AddGroupItem(u"Working conditions", Box(u"Write Protect", false)));
  const int changes = observer.changes;
  // Checking one item notifies once and leaves the other item's state as it was.
  EXPECT_TRUE(model.SetChecked(0, 1, true));
  EXPECT_EQ(observer.changes, changes + 1);
  EXPECT_TRUE(model.Groups()[0].items[0].checked);
  EXPECT_TRUE(model.Groups()[0].items[1].checked);
  EXPECT_TRUE(model.SetChecked(0, 0, false));
  EXPECT_FALSE(model.Groups()[0].items[0].checked);
}

}  // namespace
