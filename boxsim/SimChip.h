#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// A chip in the socket of the simulated box. The box hands it every
/// command that goes to the socket (bus reads and writes, set device, address
/// probe) as a full 64-byte request frame.
class CSimChip {
public:
  virtual ~CSimChip() = default;
  /// The reply bytes; none for a command the chip does not take.
  virtual std::vector<std::uint8_t> Execute(const std::uint8_t* frame) = 0;
};
