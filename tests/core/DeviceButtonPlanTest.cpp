// Which device-function buttons the bound handlers of a device get.
#include <gtest/gtest.h>

#include <string>

#include "app/commands/DeviceButtonPlan.h"
#include "tests/core/BoundHandlers.h"

namespace {

using Place = CDeviceButtonPlan::Place;

class DeviceButtonPlanTest : public ::testing::Test, protected BoundHandlers {
 protected:
  // Adds count functions named FA to FZ, all with image 9, wrapping after 26 so the 27th is FA
  // again; names may therefore repeat.
  static void AddMany(CDeviceHandler& handler, int count) {
    for (int i = 0; i < count; ++i) Add(handler, u"F" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)), 9);
  }
};

TEST_F(DeviceButtonPlanTest, IdsFollowHandlerAndFunctionPlaceHooksKeepTheirId) {
  CDeviceHandler& first = Handler(u"twinline");
  Add(first, u"_twinline_AfterDeviceLoad", 0);
  Add(first, u"Read", 9);
  CDeviceHandler& second = Handler(u"KT9140");
  for (const auto& [name, image] : {std::pair{u"Read", 9}, {u"Write", 10}, {u"Verify", 11}, {u"Opens Shorts", 19}}) {
    Add(second, name, image);
  }
  Add(second, u"_hidden", 17);

  // The first handler's hook keeps id 32000 without getting a button, so its Read is 32001. The
  // second handler's block starts at 32032, and _hidden takes 32036 with no button. Opens Shorts
  // goes to Contact, and the rest go to MainOperations.
  const CDeviceButtonPlan plan(bound_);
  struct Expected {
    int id;
    std::u16string text;
    int image;
    Place place;
  };
  const Expected expected[] = {
      {32001, u"Read", 9, Place::MainOperations},   {32032, u"Read", 9, Place::MainOperations},
      {32033, u"Write", 10, Place::MainOperations}, {32034, u"Verify", 11, Place::MainOperations},
      {32035, u"Opens Shorts", 19, Place::Contact},
  };
  ASSERT_EQ(plan.Buttons().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].id);
    const CDeviceButtonPlan::Button& button = plan.Buttons()[i];
    EXPECT_EQ(button.id, expected[i].id);
    EXPECT_EQ(button.text, expected[i].text);
    EXPECT_EQ(button.description, expected[i].text + u" it");
    EXPECT_EQ(button.image, expected[i].image);
    EXPECT_EQ(button.place, expected[i].place);
  }
  EXPECT_TRUE(plan.Messages().empty());
  // True here because at least one button is in MainOperations.
  EXPECT_TRUE(plan.ResetFields());
}

TEST_F(DeviceButtonPlanTest, AFullBlockOfFunctionsIsRefusedAndTheNextHandlerStillGetsItsBlock) {
  AddMany(Handler(u"full"), 32);
  AddMany(Handler(u"almost"), 31);
  const CDeviceButtonPlan plan(bound_);
  // 32 functions are refused with a message while 31 fit; the second handler still starts its
  // block at 32032 and ends at 32062.
  ASSERT_EQ(plan.Messages().size(), 1u);
  EXPECT_EQ(plan.Messages()[0], u"Too many functions (32) in device handler 'full' - Contact vendor");
  ASSERT_EQ(plan.Buttons().size(), 31u);
  EXPECT_EQ(plan.Buttons().front().id, 32032);
  EXPECT_EQ(plan.Buttons().back().id, 32062);
}

TEST_F(DeviceButtonPlanTest, OnlyContactButtonsLeaveTheFieldsAlone) {
  Add(Handler(u"pins"), u"Opens Shorts", 19);
  Handler(u"empty");
  const CDeviceButtonPlan plan(bound_);
  ASSERT_EQ(plan.Buttons().size(), 1u);
  EXPECT_EQ(plan.Buttons()[0].place, Place::Contact);
  // With only a Contact button the fields are not reset; a handler without functions adds nothing,
  // and an empty handler list gives no buttons.
  EXPECT_FALSE(plan.ResetFields());
  EXPECT_TRUE(CDeviceButtonPlan({}).Buttons().empty());
}

}  // namespace
