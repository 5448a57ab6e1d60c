// Box commands sent by the main program: the request frame, the command
// primitive that plug-ins call, and the box-information query.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "include/BoxRequest.h"

class CUsbLink;

namespace box {

enum Command : std::uint8_t {
  kCmdBoxInfo = 0x00,
  kCmdFlashRead = 0x01,
  kCmdFlashWrite = 0x02,
  kCmdFlashErase = 0x03,
  kCmdSetVcc = 0x11,
  kCmdSetConfig = 0x12,
  kCmdReadPin = 0x13,
  kCmdPinTest = 0x14,
};

/// The box takes requests of up to 64 bytes.
using boxframe::kRequestLength;
constexpr std::size_t kMaxRequestLength = 64;
constexpr std::size_t kPayloadOffset = 5;
constexpr std::size_t kBoxInfoLength = 12;

using boxframe::MakeRequest;
using boxframe::Request;

constexpr const char16_t* kSendLengthTooLong =
    u"ERROR (USB): Send_length parameter (%d) exceed maxim allowed (%d) bytes";
constexpr const char16_t* kCommunicationFailed = u"ERROR (USB): Communication failed with code (%x)";
constexpr const char16_t* kInfoPipesFailed =
    u"ERROR (USB): Could not open the pipes - Check if the box is attached to the USB cable.";
constexpr const char16_t* kInfoCommunicationFailed = u"ERROR (USB): Comunication failed with code (%x)";

/// Sends one request on pipes the caller holds open and reads its reply.
/// Only the low 8 bits of each length count. Always 0: callers judge the
/// reply bytes, a failure shows in the log. `complete` (when given) tells
/// whether the whole reply came back.
int ReadBuffer(CUsbLink& link, const std::uint8_t* request, int requestLength, std::uint8_t* reply, int replyLength,
               bool* complete = nullptr);

struct BoxInfo {
  std::uint32_t id = 0;
  std::uint16_t bootMajor = 0;
  std::uint16_t bootMinor = 0;
  std::uint16_t firmwareMajor = 0;
  std::uint16_t firmwareMinor = 0;
};

/// Asks the box for its identity and versions; opens and closes the pipes.
/// On failure `info` is left as it was.
bool QueryBoxInfo(CUsbLink& link, BoxInfo& info);

}  // namespace box
