/*
 * Frames requests for the box, sends them over a CUsbLink and reads the replies, logging failures
 * through Host(). ReadBuffer is the one-exchange primitive and works on pipes the caller already
 * holds open. QueryBoxInfo opens the pipes itself, sends the info command, decodes the 12-byte
 * reply and closes the pipes again.
 */
#include "box/BoxCommands.h"

#include "app/host/Host.h"
#include "app/text/Format.h"
#include "box/UsbLink.h"

using calvex::Format;

namespace box {

int ReadBuffer(CUsbLink& link, const std::uint8_t* request, int requestLength, std::uint8_t* reply, int replyLength,
               bool* complete) {
  if (complete) *complete = false;
  // Both lengths pass through uint8_t before the 64-byte check, so a length of 300 becomes 44 and
  // is sent, while 100 is refused.
  const std::size_t sendLength = static_cast<std::uint8_t>(requestLength);
  std::size_t received = static_cast<std::uint8_t>(replyLength);
  if (sendLength > kMaxRequestLength) {
    Host().Log(Format(kSendLengthTooLong, sendLength, kMaxRequestLength));
    return 0;
  }
  const int result = link.Exchange(request, sendLength, reply, received);
  if (result != CUsbLink::kExchangeComplete) Host().Log(Format(kCommunicationFailed, result));
  if (complete) *complete = result == CUsbLink::kExchangeComplete;
  // Every path returns 0; the outcome reaches the caller only through `complete` and the reply
  // bytes.
  return 0;
}

namespace {

std::uint32_t BigEndian(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  // Most significant byte first: bytes 01 02 give 0x0102.
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

bool QueryBoxInfo(CUsbLink& link, BoxInfo& info) {
  if (!link.OpenPipes()) {
    Host().Log(kInfoPipesFailed);
    return false;
  }
  const Request request = MakeRequest(kCmdBoxInfo, kBoxInfoLength);
  std::array<std::uint8_t, kBoxInfoLength> reply{};
  std::size_t received = reply.size();
  const int result = link.Exchange(request.data(), request.size(), reply.data(), received);
  const bool ok = result == CUsbLink::kExchangeComplete;
  if (ok) {
    // The reply layout is id in bytes 0–3, then boot major, boot minor, firmware major and
    // firmware minor as 16-bit values in bytes 4–11.
    info.id = BigEndian(&reply[0], 4);
    info.bootMajor = static_cast<std::uint16_t>(BigEndian(&reply[4], 2));
    info.bootMinor = static_cast<std::uint16_t>(BigEndian(&reply[6], 2));
    info.firmwareMajor = static_cast<std::uint16_t>(BigEndian(&reply[8], 2));
    info.firmwareMinor = static_cast<std::uint16_t>(BigEndian(&reply[10], 2));
  } else {
    Host().Log(Format(kInfoCommunicationFailed, result));
  }
  // The pipes are closed whether the exchange succeeded or not.
  link.ClosePipes();
  return ok;
}

}  // namespace box
