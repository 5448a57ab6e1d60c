/*
 * Each write and each read takes one control byte from the input, and a read then copies reply
 * bytes from the input too. A failure stores its error code for LastError and returns its transfer
 * kind. Once the input is used up, pipes no longer open and every transfer fails as timed out.
 */
#include "fuzz/FuzzedBoxDriver.h"

#include <algorithm>

#include "boxsim/SimDriver.h"

CUsbDriver::InterfaceLookup FuzzedBoxDriver::Interface(int index, std::u16string& path, std::string& instanceId) {
  if (index != 0) return InterfaceLookup::NoInterface;
  // Reports the simulator's path and instance, so the search finds a box at index 0.
  path = SimDriver::kSimPath;
  instanceId = SimDriver::kSimInstance;
  return InterfaceLookup::Found;
}

CUsbDriver::PipeHandle FuzzedBoxDriver::OpenPipe(const std::u16string&, int direction) {
  if (data_ == end_) {
    lastError_ = kErrorInvalidHandle;
    return kInvalidPipe;
  }
  // Write and Read ignore the handle, so the only use of this value is to tell the caller the open
  // succeeded.
  return direction + 1;
}

bool FuzzedBoxDriver::Next(std::uint8_t& byte) {
  if (data_ == end_) return false;
  byte = *data_++;
  return true;
}

CUsbDriver::Transfer FuzzedBoxDriver::Fail(Transfer kind, std::uint32_t error) {
  lastError_ = error;
  return kind;
}

CUsbDriver::Transfer FuzzedBoxDriver::Write(PipeHandle, const std::uint8_t*, std::size_t length, std::size_t& written,
                                            unsigned) {
  written = 0;
  std::uint8_t control = 0;
  if (!Next(control)) return Fail(Transfer::Failed, kErrorTimedOut);
  if (control == kWriteGone) return Fail(Transfer::Error, kErrorInvalidHandle);
  if (control == kWriteFailed) return Fail(Transfer::Failed, kErrorTimedOut);
  written = length;
  return Transfer::Done;
}

CUsbDriver::Transfer FuzzedBoxDriver::Read(PipeHandle, std::uint8_t* data, std::size_t length, std::size_t& read,
                                           unsigned) {
  read = 0;
  std::uint8_t control = 0;
  if (!Next(control)) return Fail(Transfer::Failed, kErrorTimedOut);
  switch (control) {
    case kTimedOut: return Fail(Transfer::Error, kErrorTimedOut);
    case kDeviceGone: return Fail(Transfer::Error, kErrorInvalidHandle);
    case kMoreData: return Fail(Transfer::Error, kErrorMoreData);
    case kReadFailed: return Fail(Transfer::Failed, kErrorTimedOut);
    default: break;
  }
  // A control byte of 0xF3 asks for up to 3 bytes, while 0x10 asks for the full length. If the
  // length is 64, the control byte is 0xF5 and only 2 input bytes are left, read is 2 and the
  // transfer still counts as done.
  const std::size_t wanted =
      control >= kShortReply && control < kTimedOut ? std::min<std::size_t>(control - kShortReply, length) : length;
  read = std::min<std::size_t>(wanted, static_cast<std::size_t>(end_ - data_));
  std::copy(data_, data_ + read, data);
  data_ += read;
  return Transfer::Done;
}
