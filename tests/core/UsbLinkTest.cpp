/*
 * Exercises CUsbLink over the fixture's simulated driver and over LibusbDriver: finding a box
 * among the interfaces, reporting device paths, opening and closing the pipe pair, and the
 * outcomes of a request and reply exchange. Interfaces are added to driver with a path, an
 * instance identity and an optional CSimBox; a null box gives an interface that matches but cannot
 * be opened. Most tests call Attach, then FindBox or OpenPipes and Exchange, and check the
 * returned codes together with the lines reported to user.
 */
#include <vector>

#include "SimBoxFixture.h"
#include "app/text/Format.h"
#include "box/LibusbDriver.h"

namespace {

using Lines = std::vector<std::u16string>;

// FindBox succeeds even with no box: it reports the driver and leaves DeviceIndex at -1, and only
// OpenPipes then fails with 0.
TEST_F(SimBoxTest, NoBoxStillCountsAsDiscoveredAndFailsAtOpenPipes) {
  Attach("no-box", false);
  EXPECT_TRUE(link->FindBox());
  EXPECT_EQ(link->DeviceIndex(), -1);
  EXPECT_EQ(link->OpenPipes(), 0);
  EXPECT_EQ(user.lines, Lines{CUsbLink::kFoundDriver});
}

TEST_F(SimBoxTest, LibusbWithoutABoxDiscoversNothingButReportsTheDriver) {
  // Replaces the host's link with one over the libusb driver; the checks are those for a host with
  // no box attached.
  Host().SetLink(std::make_unique<CUsbLink>(std::make_unique<LibusbDriver>()));
  EXPECT_TRUE(Host().Link()->FindBox());
  EXPECT_EQ(Host().Link()->DeviceIndex(), -1);
  EXPECT_EQ(Host().Link()->OpenPipes(), 0);
  EXPECT_EQ(user.lines, Lines{CUsbLink::kFoundDriver});
}

TEST_F(SimBoxTest, LibusbMapsOutcomesOntoTheLinkCases) {
  struct Case {
    const char* name;
    int rc;
    CUsbDriver::Transfer transfer;
    std::uint32_t error;
  };
  // rc values are libusb error codes: timeout -7, no device -4, overflow -8, I/O -1 and pipe -9.
  // The first three map to named driver errors; the other two come out as 0x10000 plus the negated
  // code, so -1 gives 0x10001 and -9 gives 0x10009. Only the I/O error is classed as Error rather
  // than Failed.
  const Case cases[] = {
      {"time-out", -7, CUsbDriver::Transfer::Failed, CUsbDriver::kErrorTimedOut},
      {"device gone", -4, CUsbDriver::Transfer::Failed, CUsbDriver::kErrorInvalidHandle},
      {"overflow", -8, CUsbDriver::Transfer::Failed, CUsbDriver::kErrorMoreData},
      {"i/o error", -1, CUsbDriver::Transfer::Error, 0x10001},
      {"pipe stall", -9, CUsbDriver::Transfer::Failed, 0x10009},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint32_t error = 0;
    EXPECT_EQ(LibusbDriver::MapResult(c.rc, error), c.transfer);
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(SimBoxTest, AllInterfacesMatchingAndNoneOpeningFailsDiscovery) {
  Attach("no-box", false);
  // Every interface index gets a matching identity but a null box, so no match opens and FindBox
  // gives up with the error line below.
  for (int i = 0; i < CUsbLink::kInterfaceIndices; ++i) {
    driver->AddInterface(calvex::Format(u"\\\\?\\usb#busy%d", i), SimDriver::kSimInstance, nullptr);
  }
  EXPECT_FALSE(link->FindBox());
  EXPECT_EQ(user.lines, Lines{u"ERROR (USB): Could not found any instance with VID/PID: vid_e7c3&pid_5b09 currently "
                              u"attached"});
}

TEST_F(SimBoxTest, TheLowestOpenableBoxWins) {
  Attach("no-box", false);
  CSimConfig settings;
  driver->AddInterface(u"\\\\?\\hid#vid_1234&pid_0001#x", "HID\\VID_1234&PID_0001\\X",
                       std::make_shared<CSimBox>(settings));
  driver->AddInterface(u"\\\\?\\usb#busy", SimDriver::kSimInstance, nullptr);
  driver->AddInterface(u"\\\\?\\usb#first", "usb\\Vid_E7C3&Pid_5B09\\1", std::make_shared<CSimBox>(settings));
  driver->AddInterface(u"\\\\?\\usb#second", SimDriver::kSimInstance, std::make_shared<CSimBox>(settings));
  // Index 0 has another vendor's identity and index 1 matches but has no box; index 2 matches with
  // its identity in mixed case and opens, so the search stops there and index 3 is not chosen.
  EXPECT_TRUE(link->FindBox());
  EXPECT_EQ(link->DeviceIndex(), 2);
}

TEST_F(SimBoxTest, DevicePathResults) {
  Attach("no-box", false);
  CSimConfig settings;
  // A path of kPathCapacity characters is one too many: the 260-character case is too long, and
  // the 259-character one fits.
  const std::u16string longPath(CUsbLink::kPathCapacity, u'x');
  driver->AddInterface(u"\\\\?\\usb#box", SimDriver::kSimInstance, std::make_shared<CSimBox>(settings));
  driver->AddInterface(u"\\\\?\\hid#other", "HID\\VID_1234&PID_0001\\X", nullptr);
  driver->AddInterface(longPath, SimDriver::kSimInstance, std::make_shared<CSimBox>(settings));
  driver->AddInterface(longPath.substr(1), SimDriver::kSimInstance, std::make_shared<CSimBox>(settings));
  struct Case {
    const char* name;
    int index;
    int result;
    std::size_t length;
  };
  const Case cases[] = {
      {"the box", 0, CUsbLink::kPathFound, 11},
      {"another device", 1, CUsbLink::kPathNotTheBox, 0},
      {"path of 260 characters", 2, CUsbLink::kPathTooLong, 260},
      {"path of 259 characters", 3, CUsbLink::kPathFound, 259},
      {"no interface", 4, CUsbLink::kPathNoInterface, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t length = 99;
    std::u16string path;
    EXPECT_EQ(link->GetDevicePath(c.index, &length, &path), c.result);
    EXPECT_EQ(length, c.length);
  }
  // The long path can never be opened, so the index of the box wins.
  EXPECT_EQ(link->OpenPipe(2, 1), CUsbDriver::kInvalidPipe);
  // Index 0 is the box, yet a second argument of 2 is refused as well.
  EXPECT_EQ(link->OpenPipe(0, 2), CUsbDriver::kInvalidPipe);
}

TEST(UsbLink, BoxIdentityIsFoundIgnoringCaseAndLongIdentitiesAreUnreadable) {
  EXPECT_TRUE(CUsbLink::IsBoxInterface("USB\\VID_E7C3&PID_5B09\\5&1A2B"));
  EXPECT_FALSE(CUsbLink::IsBoxInterface("USB\\VID_E7C3&PID_5B0A\\5&1A2B"));
  // The vendor and product text is 17 characters, so an identity of 109 + 17 = 126 characters is
  // read and one of 127 is not.
  EXPECT_TRUE(CUsbLink::IsBoxInterface(std::string(109, 'x') + "vid_e7c3&pid_5b09"));
  EXPECT_FALSE(CUsbLink::IsBoxInterface(std::string(110, 'x') + "vid_e7c3&pid_5b09"));
}

TEST_F(SimBoxTest, OpenPipesTwiceKeepsTheFirstPair) {
  Attach();
  EXPECT_EQ(link->OpenPipes(), 1);
  // The second call leaves the first pair open and reports kAlreadyOpen; ClosePipes returns 1 even
  // when nothing is open.
  EXPECT_EQ(link->OpenPipes(), 0);
  EXPECT_EQ(user.lines, Lines{CUsbLink::kAlreadyOpen});
  EXPECT_EQ(driver->OpenPipeCount(), 2u);
  EXPECT_EQ(link->ClosePipes(), 1);
  EXPECT_EQ(driver->OpenPipeCount(), 0u);
  EXPECT_EQ(link->ClosePipes(), 1);
}

// One exchange: the Attach configuration, the expected result and byte count, the user lines, and
// whether the pipes are still open afterwards.
struct ExchangeCase {
  const char* name;
  const char* config;
  int result;
  std::size_t received;
  Lines lines;
  bool pipesOpenAfter;
};

TEST_F(SimBoxTest, ExchangeResults) {
  const ExchangeCase cases[] = {
      {"whole reply", "", CUsbLink::kExchangeComplete, 12, {}, true},
      {"short reply", "short=1", CUsbLink::kExchangeShort, 11, {}, true},
      {"never answers", "silent", CUsbLink::kExchangeFailed, 0, {u"Error Code (3e5)"}, true},
      {"device gone", "invalid-handle=2", CUsbLink::kExchangeFailed, 0, {}, false},
      {"unplugged", "unplug=2", CUsbLink::kExchangeFailed, 0, {}, false},
      // Real waits: the reply within the time-out arrives, the one after it is lost.
      {"answers in time", "delay=20", CUsbLink::kExchangeComplete, 12, {}, true},
      {"answers too late", "delay=1500", CUsbLink::kExchangeFailed, 0, {u"Error Code (3e5)"}, true},
  };
  for (const ExchangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Attach(c.config);
    ASSERT_EQ(link->OpenPipes(), 1);
    // A 37-byte request whose first two bytes are 0x00 and 12, with a 12-byte reply buffer; length
    // goes in as the buffer size and comes back as the bytes received.
    const std::uint8_t request[37] = {0x00, 12};
    std::uint8_t reply[12] = {};
    std::size_t length = sizeof reply;
    EXPECT_EQ(link->Exchange(request, sizeof request, reply, length), c.result);
    EXPECT_EQ(length, c.received);
    EXPECT_EQ(user.lines, c.lines);
    // A lost handle or an unplug closes the pipes, while a missing or late reply leaves them open.
    EXPECT_EQ(link->PipesOpen(), c.pipesOpenAfter);
    link->ClosePipes();
  }
}

// A box that lost its handle once is found again; one that was unplugged is not.
TEST_F(SimBoxTest, AnUnpluggedBoxStaysGone) {
  struct Case {
    const char* config;
    bool back;
  };
  // With =3 the first exchange on each pass completes and the second fails; a fresh FindBox then
  // finds the box again only in the invalid-handle case.
  for (const Case& c : {Case{"invalid-handle=3", true}, Case{"unplug=3", false}}) {
    SCOPED_TRACE(c.config);
    Attach(c.config);
    const std::uint8_t request[37] = {0x00, 12};
    std::uint8_t reply[12] = {};
    for (int i = 0; i < 2; ++i) {
      std::size_t length = sizeof reply;
      ASSERT_EQ(link->OpenPipes(), 1);
      EXPECT_EQ(link->Exchange(request, sizeof request, reply, length),
                i == 0 ? CUsbLink::kExchangeComplete : CUsbLink::kExchangeFailed);
      link->ClosePipes();
    }
    EXPECT_TRUE(link->FindBox());
    EXPECT_EQ(link->GetDevicePath(0), c.back ? CUsbLink::kPathFound : CUsbLink::kPathNoInterface);
    EXPECT_EQ(link->OpenPipes(), c.back ? 1 : 0);
    std::size_t length = sizeof reply;
    EXPECT_EQ(link->Exchange(request, sizeof request, reply, length),
              c.back ? CUsbLink::kExchangeComplete : CUsbLink::kExchangeFailed);
    link->ClosePipes();
  }
}

TEST_F(SimBoxTest, ExchangeWithClosedPipesSendsNothing) {
  Attach();
  const std::uint8_t request[37] = {};
  std::uint8_t reply[1];
  std::size_t length = 1;
  // With no pipes open, Exchange fails before sending, so the box logs no request and user gets no
  // line.
  EXPECT_EQ(link->Exchange(request, sizeof request, reply, length), CUsbLink::kExchangeFailed);
  EXPECT_TRUE(box->Requests().empty());
  EXPECT_TRUE(user.lines.empty());
}

TEST_F(SimBoxTest, AReplyLongerThanExpectedFails) {
  Attach();
  ASSERT_EQ(link->OpenPipes(), 1);
  const std::uint8_t request[37] = {0x00, 12};
  std::uint8_t reply[4];
  std::size_t length = sizeof reply;
  // The 4-byte buffer is smaller than the 12 bytes the whole-reply case receives for this request,
  // so the exchange fails and reports this code.
  EXPECT_EQ(link->Exchange(request, sizeof request, reply, length), CUsbLink::kExchangeFailed);
  EXPECT_EQ(user.lines, Lines{u"Error Code (ea)"});
}

}  // namespace
