/*
 * Runs the two-wire handler's device functions. The global object registers them; AfterDeviceLoad
 * checks the properties and keeps the page size, memory-size code and device select, which
 * SetDevice and WritePass use. Each pass reads its supply from DeviceVcc, runs behind the pin
 * test, powers the socket and leaves the chunked transfer to TransferRead or TransferWrite, which
 * open their own pipes.
 */
#include "TwinlineApp.h"

#include "../common/BusHandler.h"
#include "CalvexPlatform.h"
#include "TwinlineProtocol.h"

namespace {

// The third configuration byte: the socket's pins wired as a two-wire bus.
constexpr int kBusMode = 1;
constexpr char kName[] = "TWINLINE";
constexpr bus::PinNames kPins = {" A0  ", " A1  ", " A2  ", " SDA  ", " SCL  ", " WP  "};
constexpr char kRepeatRead[] = "WARNING: All operations will be repeated %d times!";
constexpr char kRepeatWrite[] = "WARNING: All operations will be executed %d times!";
// Pin configurations: the socket wired for the two-wire bus, with WP held
// high (116) or low (180), and the idle configuration between operations.
constexpr int kWpHigh = 116;
constexpr int kWpLow = 180;

CTwinlineApp theApp;

// The property defaults to 1, and values below 1 count as 1.
int RepeatCount() { return twinline::RepeatCount(GetDevPropInt(u"RepeatOperation", 1)); }

unsigned Supply() { return bus::Millivolts(GetDevPropDouble(u"DeviceVcc", 0)); }

bool PinsPass() { return bus::PinTest(kPins); }

}  // namespace

CTwinlineApp::CTwinlineApp() {
  handle_ = bus::Register(kName, bus::MemoryFunctions(Read, Write, Verify, OpensShorts), AfterDeviceLoad, kBusMode);
}

CTwinlineApp::~CTwinlineApp() { bus::Unregister(kName, handle_); }

void CTwinlineApp::SetDevice(std::uint8_t transferSize) {
  twinline::SendSetDevice(theApp.memorySizeCode_, theApp.deviceSelect_, transferSize);
}

// The socket is configured with WP low and left unpowered before the property's WP level is set
// and the supply applied; a nonzero DeviceWriteProtect selects 116, else 180.
void CTwinlineApp::PowerUp(unsigned supplyMv) {
  SetConfig(kWpLow, 1, 1, 0, 0);
  SetVCC(0);
  SetConfig(GetDevPropInt(u"DeviceWriteProtect", 0) != 0 ? kWpHigh : kWpLow, 1, 1, 0, 0);
  SetVCC(static_cast<int>(supplyMv));
}

void CTwinlineApp::PowerDown() {
  SetVCC(0);
  SetConfig(0, 0, 1, 0, 0);
  bus::Progress(bus::kDoneProgress, 100);
}

void CTwinlineApp::ReadPass(bool verify) {
  // The supply is read per pass, so a changed DeviceVcc counts from the next operation on.
  const unsigned supply = Supply();
  if (!bus::SupplyAllowed(supply)) return;
  const bus::Range range = bus::OperationRange();
  // Verify sends each command once; only reads repeat.
  const int repeat = verify ? 1 : RepeatCount();
  // Sequential reads announce transfers of kMaxChunk bytes, others of one byte.
  SetDevice(GetDevPropInt(u"DeviceSeqRead", 0) != 0 ? bus::kMaxChunk : 1);
  if (verify) {
    for (int i = 0; i < range.size; ++i) BufferWriteFlag(range.bufferStart + i, 0);
  }
  const char* caption = verify ? bus::kVerifying : bus::kReading;
  bus::Progress(caption, 0);
  // Warns only when commands go out more than once.
  if (repeat != 1) bus::Log(bus::Text(kRepeatRead, repeat));
  bus::Log(bus::Text(verify ? bus::kVerifyingFrom : bus::kReadingFrom, range.start, range.start, range.size));
  PowerUp(supply);
  twinline::TransferRead(range, verify, repeat, nullptr);
  PowerDown();
}

int CTwinlineApp::Read() {
  return bus::AfterPinTest(PinsPass, [] { ReadPass(false); });
}

int CTwinlineApp::Verify() {
  return bus::AfterPinTest(PinsPass, [] { ReadPass(true); });
}

int CTwinlineApp::Write() { return bus::AfterPinTest(PinsPass, WritePass); }

void CTwinlineApp::WritePass() {
  const unsigned supply = Supply();
  if (!bus::SupplyAllowed(supply)) return;
  const bus::Range range = bus::OperationRange();
  const int repeat = RepeatCount();
  // No page mode, or a stored page of 0, writes byte by byte; a page of 64 is capped at 32.
  const int page = twinline::WritePage(theApp.pageSize_, GetDevPropInt(u"DevicePageMode", 0));
  bus::Progress(bus::kWriting, 0);
  if (repeat != 1) bus::Log(bus::Text(kRepeatWrite, repeat));
  bus::Log(bus::Text(bus::kProgrammingFrom, range.start, range.start, range.size));
  PowerUp(supply);
  twinline::TransferWrite(range, page, repeat, nullptr);
  PowerDown();
}

int CTwinlineApp::OpensShorts() {
  return bus::AfterPinTest(PinsPass, [] { bus::Log(bus::kPinTestPassed); });
}

int CTwinlineApp::AfterDeviceLoad() {
  unsigned maxMv = 0;
  if (!bus::CheckSupply(maxMv)) return 0;
  unsigned pageSize = 0;
  if (!bus::CheckPageSize(pageSize)) return 0;
  if (!IsDeviceProperty(u"MemorySize")) {
    bus::Tell(bus::kNoMemorySize, CALVEX_ICON_NONE);
    return 0;
  }
  // A RepeatOperation of 150 is refused, quoted as its text.
  if (GetDevPropInt(u"RepeatOperation", 1) > twinline::kMaxRepeat) {
    bus::Tell(bus::Text(twinline::kBadRepeat, bus::Narrow(GetDevPropString(u"RepeatOperation", 1)).c_str(),
                        twinline::kMaxRepeat),
              CALVEX_ICON_NONE);
    return 0;
  }
  theApp.pageSize_ = pageSize;
  // A MemorySize of 4096 gives code 6.
  theApp.memorySizeCode_ = twinline::MemorySizeCode(GetDevPropInt(u"MemorySize", 0));
  theApp.deviceSelect_ = twinline::kDeviceSelect;
  // The load announces the page size as the transfer size.
  SetDevice(static_cast<std::uint8_t>(theApp.pageSize_));
  return 1;
}
