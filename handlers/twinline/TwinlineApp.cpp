#include "TwinlineApp.h"

#include <algorithm>

#include "../common/BusHandler.h"
#include "../common/WaitCursor.h"
#include "CalvexPlatform.h"
#include "TwinlineProtocol.h"

namespace {

constexpr char kName[] = "TWINLINE";
constexpr bus::PinNames kPins = {" A0  ", " A1  ", " A2  ", " SDA  ", " SCL  ", " WP  "};
constexpr char kRepeatRead[] = "WARNING: All operations will be repeated %d times!";
constexpr char kRepeatWrite[] = "WARNING: All operations will be executed %d times!";
constexpr char kNoAck[] = "ERROR: ACK not received!!";
constexpr char kNoPageSize[] = "Page size property (DEV_PROP_PAGE_SIZE) isn't defined !";
constexpr char kBadPageSize[] = "Invalid page size (read '%s' as '%d')";
constexpr int kMaxPageSize = 256;
// Pin configurations: the socket wired for the two-wire bus, with WP held
// high (116) or low (180), and the idle configuration between operations.
constexpr int kWpHigh = 116;
constexpr int kWpLow = 180;

CTwinlineApp theApp;

int RepeatCount() {
  const int repeat = GetDevPropInt(u"RepeatOperation", 1);
  return repeat == 0 ? 1 : repeat;
}

}  // namespace

CTwinlineApp::CTwinlineApp() {
  handle_ = AddDeviceHandler(bus::Text("%s", kName).c_str());
  if (!handle_) return;
  const CalvexEntry entries[] = {Read, Write, Verify, OpensShorts};
  const char* descriptions[] = {"Read the device", "Write the device", "Verify the device", "Test the pins contact"};
  const int images[] = {9, 10, 11, 19};
  for (int i = 0; i < 4; ++i) {
    AddDeviceFunction(handle_, bus::Text("%s", bus::kFunctionNames[i]).c_str(), entries[i],
                      bus::Text("%s", descriptions[i]).c_str(), images[i]);
  }
  AddDeviceFunction(handle_, bus::Text("_%s_AfterDeviceLoad", kName).c_str(), AfterDeviceLoad, u"Simple settings", 0);
  SetConfig(0, 0, 1, 0, 0);
  bus::Log(bus::Text(bus::kInitialized, kName));
}

CTwinlineApp::~CTwinlineApp() {
  SetConfig(0, 0, 0, 0, 0);
  SetVCC(0);
  bus::Log(bus::Text(bus::kRemoved, kName));
  if (handle_) RemoveDeviceHandler(handle_);
}

void CTwinlineApp::SetDevice(std::uint8_t transferSize) {
  if (!OpenPipes()) return;
  bus::Request request = twinline::SetDeviceRequest(theApp.memorySizeCode_, theApp.deviceSelect_, transferSize);
  // A lost reply must not read as the box's echo of the code.
  std::uint8_t reply[twinline::kSetDeviceReplyLength] = {static_cast<std::uint8_t>(~theApp.memorySizeCode_)};
  bus::Exchange(request, reply, twinline::kSetDeviceReplyLength);
  ClosePipes();
  if (reply[0] != theApp.memorySizeCode_) bus::Log(bus::kSetDeviceFailed);
}

void CTwinlineApp::PowerUp() {
  SetConfig(kWpLow, 1, 1, 0, 0);
  SetVCC(0);
  SetConfig(GetDevPropInt(u"DeviceWriteProtect", 0) != 0 ? kWpHigh : kWpLow, 1, 1, 0, 0);
  SetVCC(static_cast<int>(bus::Millivolts(GetDevPropDouble(u"DeviceVcc", 0))));
}

void CTwinlineApp::PowerDown() {
  SetVCC(0);
  SetConfig(0, 0, 1, 0, 0);
  bus::Progress(bus::kDoneProgress, 100);
}

void CTwinlineApp::ReadPass(bool verify) {
  const bus::Range range = bus::OperationRange();
  const int repeat = verify ? 1 : RepeatCount();
  SetDevice(GetDevPropInt(u"DeviceSeqRead", 0) != 0 ? bus::kMaxChunk : 1);
  if (verify) {
    for (int i = 0; i < range.size; ++i) BufferWriteFlag(range.bufferStart + i, 0);
  }
  const char* caption = verify ? bus::kVerifying : bus::kReading;
  bus::Progress(caption, 0);
  if (repeat != 1) bus::Log(bus::Text(kRepeatRead, repeat));
  bus::Log(bus::Text(verify ? bus::kVerifyingFrom : bus::kReadingFrom, range.start, range.start, range.size));
  PowerUp();
  if (OpenPipes()) {
    std::uint8_t status = 0;
    int differences = 0;
    for (int done = 0; done < range.size;) {
      const int n = bus::ReadChunk(range.size - done);
      bus::Request request = twinline::ReadRequest(n, static_cast<std::uint32_t>(range.start + done));
      std::uint8_t reply[bus::kMaxChunk + 1];
      for (int r = 0; r < repeat; ++r) {
        std::fill(std::begin(reply), std::end(reply), 0xFF);
        reply[0] = twinline::kNoAcknowledge;
        bus::Exchange(request, reply, n + 1);
      }
      for (int j = 0; j < n; ++j) {
        const int index = range.bufferStart + done + j;
        if (!verify) {
          BufferWrite(index, reply[1 + j]);
        } else if (reply[1 + j] != BufferRead(index)) {
          ++differences;
          BufferWriteFlag(index, 1);
        }
      }
      done += n;
      bus::ProgressOf(caption, done, range.size);
      status = reply[0];
      if (status != 0) break;
    }
    ClosePipes();
    if (status != 0) bus::Log(kNoAck);
    else if (!verify) bus::Log(bus::kDone);
    else if (differences == 0) bus::Log(bus::kNoDifferences);
    else bus::Log(bus::Text(bus::kDifferences, differences));
  }
  PowerDown();
}

int CTwinlineApp::Read() {
  const bus::CWaitCursor wait;
  if (bus::PinTest(kPins)) ReadPass(false);
  return 0;
}

int CTwinlineApp::Verify() {
  const bus::CWaitCursor wait;
  if (bus::PinTest(kPins)) ReadPass(true);
  return 0;
}

int CTwinlineApp::Write() {
  const bus::CWaitCursor wait;
  if (!bus::PinTest(kPins)) return 0;
  const bus::Range range = bus::OperationRange();
  const int repeat = RepeatCount();
  const int page = twinline::WritePage(theApp.pageSize_, GetDevPropInt(u"DevicePageMode", 0));
  bus::Progress(bus::kWriting, 0);
  if (repeat != 1) bus::Log(bus::Text(kRepeatWrite, repeat));
  bus::Log(bus::Text(bus::kProgrammingFrom, range.start, range.start, range.size));
  PowerUp();
  if (OpenPipes()) {
    std::uint8_t status = 0;
    for (int done = 0; done < range.size;) {
      const std::uint32_t address = static_cast<std::uint32_t>(range.start + done);
      const int chunk = twinline::WriteChunk(page, address, range.size - done);
      bus::Request request = bus::MakeRequest(twinline::kWrite, static_cast<std::uint8_t>(chunk), address);
      for (int k = 0; k < chunk; ++k) request[5 + k] = static_cast<std::uint8_t>(BufferRead(range.bufferStart + done + k));
      std::uint8_t reply[1];
      for (int r = 0; r < repeat; ++r) {
        // A lost reply reads as the write-cycle time-out.
        reply[0] = 0;
        bus::Exchange(request, reply, 1);
      }
      status = reply[0];
      done += chunk;
      bus::ProgressOf(bus::kWriting, done, range.size);
      if (status == 0) break;
    }
    ClosePipes();
    bus::Log(status != 0 ? bus::kDone : bus::kWriteTimeout);
  }
  PowerDown();
  return 0;
}

int CTwinlineApp::OpensShorts() {
  const bus::CWaitCursor wait;
  if (bus::PinTest(kPins)) bus::Log(bus::kPinTestPassed);
  return 0;
}

int CTwinlineApp::AfterDeviceLoad() {
  unsigned maxMv = 0;
  if (!bus::CheckSupply(maxMv)) return 0;
  if (!IsDeviceProperty(u"PageSize")) {
    bus::Tell(kNoPageSize, CALVEX_ICON_NONE);
    return 0;
  }
  const int pageSize = GetDevPropInt(u"PageSize", 0);
  if (pageSize < 1 || pageSize > kMaxPageSize) {
    bus::Tell(bus::Text(kBadPageSize, bus::Narrow(GetDevPropString(u"PageSize", 0)).c_str(), pageSize), CALVEX_ICON_NONE);
    return 0;
  }
  if (!IsDeviceProperty(u"MemorySize")) {
    bus::Tell(bus::kNoMemorySize, CALVEX_ICON_NONE);
    return 0;
  }
  theApp.pageSize_ = std::min<unsigned>(static_cast<unsigned>(pageSize), bus::kMaxChunk);
  theApp.memorySizeCode_ = twinline::MemorySizeCode(GetDevPropInt(u"MemorySize", 0));
  theApp.deviceSelect_ = twinline::kDeviceSelect;
  SetDevice(static_cast<std::uint8_t>(theApp.pageSize_));
  return 1;
}
