// The box functions of the plug-in API, as a plug-in calls them, reach the
// simulated box through the host's link and hardware object.
#include <vector>

#include "SimBoxFixture.h"
#include "box/Hardware.h"
#include "include/CalvexApi.h"
#include "include/CalvexPlatform.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class PluginBoxApiTest : public SimBoxTest {
 protected:
  // Attaches the simulated box with its settings, then installs a hardware object over that link
  // so the API functions have a box to reach. ClearRequests drops whatever attaching sent, so each
  // test counts only the requests its own calls make.
  void SetUp() override {
    Attach("fail-pins=0x05,event=1");
    Host().SetHardware(std::make_unique<CHardware>(*link));
    box->ClearRequests();
  }
  // Drops the hardware object so the host holds none once the test ends.
  void TearDown() override { Host().SetHardware(nullptr); }
};

TEST_F(PluginBoxApiTest, ExchangeOverOpenPipes) {
  ASSERT_EQ(OpenPipes(), 1);
  unsigned char request[37] = {0x24, 3};
  unsigned char reply[4] = {9, 9, 9, 9};
  // A 37-byte request with a 4-byte reply returns 0 and reaches the box as exactly one request;
  // its first byte is the request's first byte.
  EXPECT_EQ(ReadBuffer(request, 37, reply, 4), 0);
  EXPECT_EQ(ClosePipes(), 1);
  ASSERT_EQ(box->Requests().size(), 1u);
  EXPECT_EQ(box->Requests()[0][0], 0x24);
  EXPECT_EQ(reply[0], 1) << "an empty socket does not acknowledge";
}

TEST_F(PluginBoxApiTest, APluginLearnsWhetherTheWholeReplyCame) {
  unsigned char request[37] = {0x24, 3};
  unsigned char reply[4] = {};
  ASSERT_EQ(OpenPipes(), 1);
  ReadBuffer(request, 37, reply, 4);
  // CalvexExchangeComplete reports on the last ReadBuffer. It gives 1 after a full reply and 0 in
  // three cases: when the driver cuts the reply short by one byte, when the request is 65 bytes,
  // and when the host has neither hardware nor link.
  EXPECT_EQ(CalvexExchangeComplete(), 1);
  driver->SetShortBy(1);
  ReadBuffer(request, 37, reply, 4);
  EXPECT_EQ(CalvexExchangeComplete(), 0) << "three bytes of four";
  driver->SetShortBy(0);
  ReadBuffer(request, 65, reply, 4);
  EXPECT_EQ(CalvexExchangeComplete(), 0) << "a request too long is never sent";
  ClosePipes();
  Host().SetHardware(nullptr);
  Host().SetLink(nullptr);
  ReadBuffer(request, 37, reply, 4);
  EXPECT_EQ(CalvexExchangeComplete(), 0) << "no box";
}

TEST_F(PluginBoxApiTest, SocketFunctions) {
  SetVCC(3300);
  SetConfig(180, 1, 1, 0, 0);
  EXPECT_EQ(box->VccCode(), 2704);
  EXPECT_EQ(box->PinConfig(), (std::array<std::uint8_t, 5>{180, 1, 1, 0, 0}));
  EXPECT_EQ(OpensShorts(0x02), 1);
  EXPECT_EQ(OpensShorts(0x04), 0);
  EXPECT_EQ(ReadPin(), 1);
  // OpenPipes still returns 1, so none of the earlier calls left the pipes open.
  EXPECT_EQ(OpenPipes(), 1) << "every socket function closed the pipes after itself";
  ClosePipes();
}

TEST_F(PluginBoxApiTest, NothingWithoutTheLink) {
  Host().SetHardware(nullptr);
  Host().SetLink(nullptr);
  EXPECT_EQ(OpenPipes(), 0);
  EXPECT_EQ(OpensShorts(1), 0);
  EXPECT_EQ(ReadPin(), 0);
}

}  // namespace
