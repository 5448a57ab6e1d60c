#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The 24-bit address of a request frame, least significant byte first.
inline std::uint32_t SimFrameAddress(const std::uint8_t* frame) { return frame[2] | frame[3] << 8 | frame[4] << 16; }

/// The byte count of a bus transfer frame; the box moves at most 32 bytes a
/// transfer.
inline std::uint32_t SimTransferCount(const std::uint8_t* frame) { return std::min<std::uint32_t>(frame[1], 32); }

/// The box's two-wire bus commands, which the thermal chips answer too.
namespace simtwowire {
inline constexpr std::uint8_t kRead = 0x24;
inline constexpr std::uint8_t kWrite = 0x25;
inline constexpr std::uint8_t kSetDevice = 0x26;
}  // namespace simtwowire

/// A chip in the socket of the simulated box. The box hands it every
/// command that goes to the socket (bus reads and writes, set device, address
/// probe) as a full 64-byte request frame, and tells it whenever the supply
/// voltage or the pin configuration of the socket changes.
class CSimChip {
 public:
  virtual ~CSimChip() = default;
  /// The reply bytes; none for a command the chip does not take.
  virtual std::vector<std::uint8_t> Execute(const std::uint8_t* frame) = 0;
  /// The socket's supply (the box's encoded value, 0 = off) and its five
  /// configuration bytes, after every change.
  virtual void SocketChanged(std::uint16_t /*vccCode*/, const std::array<std::uint8_t, 5>& /*config*/) {}
  /// The level the chip drives on the socket's read pin, none when it does
  /// not drive it.
  virtual std::optional<bool> EventPin() const { return std::nullopt; }
  /// The part name that a state file keeps with the contents; empty for a
  /// chip whose contents are not kept.
  virtual std::string Name() const { return {}; }
  /// The memory array that a state file keeps, or none.
  virtual std::vector<std::uint8_t>* Memory() { return nullptr; }
};
