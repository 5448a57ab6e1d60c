// The request frame the box takes: command, count and a 24-bit address, least
// significant byte first, then the command's own bytes. The program and the
// handler plug-ins build their requests with this one definition.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace boxframe {

/// Every request the program and its plug-ins build is 37 bytes long.
inline constexpr std::size_t kRequestLength = 37;
using Request = std::array<std::uint8_t, kRequestLength>;

inline Request MakeRequest(std::uint8_t command, std::uint8_t count, std::uint32_t address = 0) {
  Request r{};
  r[0] = command;
  r[1] = count;
  r[2] = static_cast<std::uint8_t>(address);
  r[3] = static_cast<std::uint8_t>(address >> 8);
  r[4] = static_cast<std::uint8_t>(address >> 16);
  return r;
}

}  // namespace boxframe
