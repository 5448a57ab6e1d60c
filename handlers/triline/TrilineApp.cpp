/*
 * Runs the three-wire handler's device functions against the box. The one global object registers
 * them; AfterDeviceLoad checks the device's properties and keeps the supply, address length and
 * word size in that object, where SetDevice and PowerUp read them later. Read, Verify and Write
 * run only behind the pin test, then announce the device, power the socket, move the range in
 * chunks over the pipes and power down again.
 */
#include "TrilineApp.h"

#include "../common/BusHandler.h"
#include "CalvexPlatform.h"
#include "TrilineProtocol.h"

namespace {

// The third configuration byte: the socket's pins wired as a three-wire bus.
constexpr int kBusMode = 2;
constexpr char kName[] = "TRILINE";
constexpr bus::PinNames kPins = {" CS  ", " DO  ", " PE  ", " DI  ", " SK  ", " ORG "};
constexpr char kNoAddressLength[] = "Addres length (DEV_PROP_ADDRESS_LENGTH) isn't defined !";
constexpr char kNoWordSize[] = "Word size (DEV_PROP_WORD_SIZE) isn't defined !";
constexpr char kBadWordSize[] = "Word size should be 8 or 16 !";

// Its constructor and destructor tie the handler's registration to the library's lifetime.
CTrilineApp theApp;

// Reads the property on each call rather than the stored word size.
bool SixteenBit() { return GetDevPropInt(u"WordSize", 0) == 16; }

bool PinsPass() { return bus::PinTest(kPins); }

}  // namespace

CTrilineApp::CTrilineApp() {
  handle_ = bus::Register(kName, bus::MemoryFunctions(Read, Write, Verify, OpensShorts), AfterDeviceLoad, kBusMode);
}

CTrilineApp::~CTrilineApp() { bus::Unregister(kName, handle_); }

// Opens and closes pipes of its own, so it has to run while the pipes are closed; ReadPass calls
// it before PowerUp.
void CTrilineApp::SetDevice(std::uint8_t burst) {
  if (!OpenPipes()) return;
  bus::Request request = triline::SetDeviceRequest(theApp.addressLength_, theApp.wordSize_, burst);
  // A lost reply must not read as the box's echo of the address length.
  std::uint8_t reply[triline::kSetDeviceReplyLength] = {static_cast<std::uint8_t>(~theApp.addressLength_)};
  bus::Exchange(request, reply, triline::kSetDeviceReplyLength);
  ClosePipes();
  // A wrong or missing echo is only logged; the caller goes on.
  if (reply[0] != theApp.addressLength_) bus::Log(bus::kSetDeviceFailed);
}

void CTrilineApp::PowerUp() {
  // The supply goes off first, so the pin configuration changes on an unpowered socket; 8-bit
  // words with write protect give a first byte of 131 + 16 = 147.
  SetVCC(0);
  SetConfig(triline::PowerUpConfig(GetDevPropInt(u"WordSize", 0), GetDevPropInt(u"DeviceWriteProtect", 0)), 0, 2, 0, 0);
  SetVCC(static_cast<int>(theApp.supplyMv_));
}

void CTrilineApp::PowerDown() {
  SetVCC(0);
  SetConfig(0, 0, 2, 0, 0);
  bus::Progress(bus::kDoneProgress, 100);
}

// No status byte comes back: only a reply that did not come in full stops
// the pass, and its bytes are not the chip's.
void CTrilineApp::ReadPass(bool verify) {
  // Without an allowed supply the pass ends before anything is logged or powered.
  if (!bus::SupplyAllowed(theApp.supplyMv_)) return;
  const bus::Range range = bus::OperationRange();
  const bool sixteen = SixteenBit();
  SetDevice(triline::ReadBurst(GetDevPropInt(u"DeviceSeqRead", 0), GetDevPropInt(u"WordSize", 0)));
  if (verify) {
    // Clears the range's flags first, so that afterwards only this pass's differences are flagged.
    for (int i = 0; i < range.size; ++i) BufferWriteFlag(range.bufferStart + i, 0);
  }
  const char* caption = verify ? bus::kVerifying : bus::kReading;
  bus::Progress(caption, 0);
  bus::Log(bus::Text(verify ? bus::kVerifyingFrom : bus::kReadingFrom, range.start, range.start, range.size));
  PowerUp();
  if (OpenPipes()) {
    int differences = 0;
    bool complete = true;
    for (int done = 0; done < range.size;) {
      // done counts words, n bytes: 40 16-bit words left give 80 bytes, capped at 32, so 16 words
      // this round.
      const int n = triline::ChunkBytes(range.size - done, sixteen);
      bus::Request request = bus::MakeRequest(triline::kRead, static_cast<std::uint8_t>(n),
                                              static_cast<std::uint32_t>(range.start + done));
      std::uint8_t reply[bus::kMaxChunk] = {};
      complete = bus::Exchange(request, reply, n);
      // A short reply stops the pass before its bytes reach the buffer.
      if (!complete) break;
      const int step = sixteen ? 2 : 1;
      for (int at = 0; at + step <= n; at += step, ++done) {
        const int index = range.bufferStart + done;
        const int word = triline::WordAt(reply, at, sixteen);
        if (!verify) {
          BufferWrite(index, word);
        } else if (word != BufferRead(index)) {
          ++differences;
          BufferWriteFlag(index, 1);
        }
      }
      bus::ProgressOf(caption, done, range.size);
    }
    ClosePipes();
    // When the pipes do not open, nothing is logged, but the socket is still powered down.
    if (complete)
      bus::LogPassEnd(verify, differences);
    else
      bus::Log(bus::kExchangeFailed);
  }
  PowerDown();
}

int CTrilineApp::Read() {
  return bus::AfterPinTest(PinsPass, [] { ReadPass(false); });
}

int CTrilineApp::Verify() {
  return bus::AfterPinTest(PinsPass, [] { ReadPass(true); });
}

int CTrilineApp::Write() { return bus::AfterPinTest(PinsPass, WritePass); }

void CTrilineApp::WritePass() {
  if (!bus::SupplyAllowed(theApp.supplyMv_)) return;
  const bus::Range range = bus::OperationRange();
  const bool sixteen = SixteenBit();
  bus::Progress(bus::kWriting, 0);
  bus::Log(bus::Text(bus::kProgrammingFrom, range.start, range.start, range.size));
  PowerUp();
  if (OpenPipes()) {
    const char* failure = nullptr;
    for (int done = 0; done < range.size && !failure;) {
      const int n = triline::ChunkBytes(range.size - done, sixteen);
      bus::Request request = bus::MakeRequest(triline::kWrite, static_cast<std::uint8_t>(n),
                                              static_cast<std::uint32_t>(range.start + done));
      // Fills the data from byte 5: at grows by the one or two bytes PutWord used, done by one
      // word per step.
      for (int at = 0; at < n; ++done) {
        at += triline::PutWord(request.data() + 5, at, BufferRead(range.bufferStart + done), sixteen);
      }
      std::uint8_t reply[1] = {};
      // The box answers one byte, and 0 counts as a write timeout; either failure ends the loop
      // after this chunk's progress.
      if (!bus::Exchange(request, reply, 1))
        failure = bus::kExchangeFailed;
      else if (reply[0] == 0)
        failure = bus::kWriteTimeout;
      bus::ProgressOf(bus::kWriting, done, range.size);
    }
    ClosePipes();
    bus::Log(failure ? failure : bus::kDone);
  }
  PowerDown();
}

int CTrilineApp::OpensShorts() {
  return bus::AfterPinTest(PinsPass, [] { bus::Log(bus::kPinTestPassed); });
}

int CTrilineApp::AfterDeviceLoad() {
  unsigned maxMv = 0;
  if (!bus::CheckSupply(maxMv)) return 0;
  const char* problem = nullptr;
  // Only the low byte counts: a WordSize of 264 reads as 8 and passes.
  const int wordSize = GetDevPropInt(u"WordSize", 0) & 0xFF;
  if (!IsDeviceProperty(u"MemorySize"))
    problem = bus::kNoMemorySize;
  else if (!IsDeviceProperty(u"AddressLength"))
    problem = kNoAddressLength;
  else if (!IsDeviceProperty(u"WordSize"))
    problem = kNoWordSize;
  else if (wordSize != 8 && wordSize != 16)
    problem = kBadWordSize;
  if (problem) {
    bus::Tell(problem, CALVEX_ICON_NONE);
    return 0;
  }
  // A maximum of 5000 mV gives a supply of 3800.
  theApp.supplyMv_ = triline::SupplyMv(maxMv);
  theApp.addressLength_ = static_cast<std::uint8_t>(GetDevPropInt(u"AddressLength", 0));
  theApp.wordSize_ = static_cast<std::uint8_t>(wordSize);
  // The fields are set first because SetDevice sends them; the load announces a burst of one word.
  SetDevice(1);
  return 1;
}
