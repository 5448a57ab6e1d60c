// The pin test the box runs on the socket: its request, the mask of the
// pins it tests, and the lines that name the failing pins. The bus handlers
// run it before every device function; the command-line program runs it to
// see a chip come and go in the socket and reads the failing pins back from
// the handlers' lines.
#pragma once

#include <cstdint>

#include "BoxRequest.h"

namespace pintest {

inline constexpr std::uint8_t kCommand = 20;
inline constexpr std::uint8_t kDrive = 180;
inline constexpr std::uint8_t kSense = 80;
inline constexpr int kReplyLength = 7;
inline constexpr int kAllPins = 63;

inline constexpr char kFailsOnAll[] = "ERROR: Opens Shorts fails on all pins";
inline constexpr char kFailsOn[] = "ERROR: Opens Shorts fails on: ";

/// The pins a device's PinMask asks to test: all six when it names none.
inline std::uint8_t MaskToTest(int pinMask) {
  const std::uint8_t mask = static_cast<std::uint8_t>(pinMask & kAllPins);
  return mask ? mask : kAllPins;
}

/// The request that tests the pins of the mask.
inline boxframe::Request Request(std::uint8_t mask) {
  boxframe::Request r = boxframe::MakeRequest(kCommand, 1, 0);
  r[5] = mask;
  r[6] = kDrive;
  r[7] = kSense;
  return r;
}

}  // namespace pintest
