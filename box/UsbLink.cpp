/*
 * Finds the box among the driver's interfaces, holds its two pipes and runs one request and reply
 * over them. FindBox must come first: it rescans, counts box interfaces and keeps in deviceIndex_
 * the first index whose reply pipe opens. OpenPipes then opens both pipes there, and Exchange
 * writes and reads through them. A device that is gone closes both pipes; other transfer errors
 * are logged with the driver's code and name.
 */
#include "box/UsbLink.h"

#include <algorithm>
#include <cctype>

#include "app/host/Host.h"
#include "app/text/Format.h"

using calvex::Format;

CUsbLink::CUsbLink(std::unique_ptr<CUsbDriver> driver) : driver_(std::move(driver)) {}

CUsbLink::~CUsbLink() { ClosePipes(); }

// *length is cleared first, so every refusal reports zero. Only an interface whose identity names
// the box counts, and *length is set before the capacity check, so a path that is too long still
// reports its size.
int CUsbLink::GetDevicePath(int index, std::size_t* length, std::u16string* path, std::size_t capacity) {
  if (length) *length = 0;
  std::u16string found;
  std::string instanceId;
  switch (driver_->Interface(index, found, instanceId)) {
    case CUsbDriver::InterfaceLookup::Unavailable: return kPathUnavailable;
    case CUsbDriver::InterfaceLookup::NoInterface: return kPathNoInterface;
    case CUsbDriver::InterfaceLookup::Found: break;
  }
  if (!IsBoxInterface(instanceId)) return kPathNotTheBox;
  if (length) *length = found.size();
  if (path) {
    // The path must be shorter than capacity: with the default 260, a path of 260 characters gives
    // kPathTooLong and leaves *path unchanged.
    if (found.size() >= capacity) return kPathTooLong;
    *path = found;
  }
  return kPathFound;
}

bool CUsbLink::IsBoxInterface(const std::string& instanceId) {
  // The identity is stored as a wide string with its terminator; one that
  // does not fit the value buffer cannot be read at all.
  if ((instanceId.size() + 1) * 2 > kInstanceIdCapacityBytes) return false;
  // Example: a 126-character identity needs 254 bytes and passes; one of 127 needs 256 and is
  // refused. Lowercasing lets an identity in capitals match kBoxIdentity.
  std::string lower = instanceId;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find(kBoxIdentity) != std::string::npos;
}

std::u16string CUsbLink::PipePath(const std::u16string& devicePath, int direction) {
  return devicePath + (direction == 1 ? u"\\1" : u"\\0");
}

CUsbDriver::PipeHandle CUsbLink::OpenPipe(int index, int direction) {
  if (direction != 0 && direction != 1) return CUsbDriver::kInvalidPipe;
  std::u16string path;
  if (GetDevicePath(index, nullptr, &path) != kPathFound) return CUsbDriver::kInvalidPipe;
  return driver_->OpenPipe(PipePath(path, direction), direction);
}

bool CUsbLink::FindBox() {
  // One listing of the interfaces serves every index of this pass.
  driver_->Rescan();
  int boxes = 0;
  for (int i = 0; i < kInterfaceIndices; ++i) {
    if (GetDevicePath(i) == kPathFound) ++boxes;
  }
  // With no box among the interfaces only index 0 is tried.
  const int last = boxes == 0 ? 1 : kInterfaceIndices;
  bool opened = false;
  for (int i = 0; i < last && !opened; ++i) {
    // The reply pipe is opened only as a test and closed at once. The first index where it opens
    // becomes deviceIndex_.
    const CUsbDriver::PipeHandle test = OpenPipe(i, 1);
    if (test != CUsbDriver::kInvalidPipe) {
      driver_->ClosePipe(test);
      deviceIndex_ = i;
      opened = true;
    }
  }
  // Discovery fails only when all 127 indices reported a box and none of them opened.
  if (!opened && boxes == kInterfaceIndices) {
    Host().Log(Format(kNoInstance, calvex::FromUtf8(kBoxIdentity)));
    return false;
  }
  // Also when nothing opened: the missing box shows at the first command.
  Host().Log(kFoundDriver);
  // A box that is there but would not open says why.
  if (!opened) LogOpenProblem();
  return true;
}

// Returns 1 only when both pipes open. It returns 0 when pipes are already open, when FindBox
// chose no index, or when either open fails; in the last case the driver's open problem is logged.
int CUsbLink::OpenPipes() {
  if (PipesOpen()) {
    Host().Log(kAlreadyOpen);
    return 0;
  }
  if (deviceIndex_ == -1) return 0;
  std::u16string path;
  writePipe_ = GetDevicePath(deviceIndex_, nullptr, &path) == kPathFound ? driver_->OpenPipe(PipePath(path, 0), 0)
                                                                         : CUsbDriver::kInvalidPipe;
  readPipe_ = OpenPipe(deviceIndex_, 1);
  if (writePipe_ != CUsbDriver::kInvalidPipe && readPipe_ != CUsbDriver::kInvalidPipe) return 1;
  Host().Log(kOpenFailed);
  LogOpenProblem();
  return 0;
}

std::u16string CUsbLink::OpenProblem() const { return driver_->OpenProblem(); }

void CUsbLink::LogOpenProblem() const {
  const std::u16string problem = OpenProblem();
  if (!problem.empty()) Host().Log(problem);
}

std::u16string CUsbLink::WithErrorName(std::u16string line, std::uint32_t error) const {
  const std::u16string name = driver_->ErrorName(error);
  if (!name.empty()) line += u" " + name;
  return line;
}

int CUsbLink::ClosePipes() {
  if (writePipe_ != CUsbDriver::kInvalidPipe) driver_->ClosePipe(writePipe_);
  if (readPipe_ != CUsbDriver::kInvalidPipe) driver_->ClosePipe(readPipe_);
  writePipe_ = CUsbDriver::kInvalidPipe;
  readPipe_ = CUsbDriver::kInvalidPipe;
  return 1;
}

// Failed (a time-out or a refusal) returns false without a log line. Only Error is logged, with
// the driver's last error as a decimal code and the driver's name for it.
bool CUsbLink::WritePipe(CUsbDriver::PipeHandle pipe, const std::uint8_t* data, std::size_t count,
                         std::size_t& written) {
  written = 0;
  switch (driver_->Write(pipe, data, count, written, kTransferTimeoutMs)) {
    case CUsbDriver::Transfer::Done: return true;
    case CUsbDriver::Transfer::Failed: return false;
    case CUsbDriver::Transfer::Error: break;
  }
  Host().Log(WithErrorName(Format(kWriteError, driver_->LastError()), driver_->LastError()));
  return false;
}

bool CUsbLink::ReadPipe(CUsbDriver::PipeHandle pipe, std::uint8_t* data, std::size_t count, std::size_t& read) {
  read = 0;
  switch (driver_->Read(pipe, data, count, read, kTransferTimeoutMs)) {
    case CUsbDriver::Transfer::Done: return true;
    case CUsbDriver::Transfer::Failed: return false;
    case CUsbDriver::Transfer::Error: break;
  }
  Host().Log(WithErrorName(Format(kReadError, driver_->LastError()), driver_->LastError()));
  return false;
}

int CUsbLink::Exchange(const std::uint8_t* request, std::size_t requestLength, std::uint8_t* reply,
                       std::size_t& replyLength) {
  if (writePipe_ == CUsbDriver::kInvalidPipe || readPipe_ == CUsbDriver::kInvalidPipe) return kExchangeFailed;
  std::size_t written = 0;
  if (!WritePipe(writePipe_, request, requestLength, written)) {
    OnPipeError();
    return kExchangeFailed;
  }
  // replyLength is the buffer size going in and the count coming out, so the size is saved first.
  // A full buffer gives kExchangeComplete, fewer bytes give kExchangeShort, and a count above the
  // buffer gives kExchangeFailed.
  const std::size_t expected = replyLength;
  if (!ReadPipe(readPipe_, reply, expected, replyLength)) {
    OnPipeError();
    return kExchangeFailed;
  }
  if (replyLength == expected) return kExchangeComplete;
  return replyLength < expected ? kExchangeShort : kExchangeFailed;
}

void CUsbLink::OnPipeError() {
  // An invalid handle means the device is gone: both pipes close, so PipesOpen turns false and
  // OpenPipes can run again. Any other code is logged in hex, followed by the driver's name for
  // it.
  const std::uint32_t error = driver_->LastError();
  if (error == CUsbDriver::kErrorInvalidHandle) {
    ClosePipes();
    return;
  }
  Host().Log(WithErrorName(Format(kErrorCode, error), error));
}
