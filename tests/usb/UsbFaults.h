// USB-level faults of the emulated box, given among the simulated box's
// settings: unplug=N, stall=N, late=N, zlp, busy, denied, max-packet=N.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CUsbFaults {
  /// The device disappears at the N-th transfer and stays gone (0: never).
  unsigned unplugAt = 0;
  /// The N-th transfer ends with its endpoint halted.
  unsigned stallAt = 0;
  /// The N-th reply arrives after the host's time-out.
  unsigned lateReply = 0;
  /// A zero-length packet comes before each reply.
  bool zeroLengthPackets = false;
  /// Another program holds the interface.
  bool busy = false;
  /// The device node cannot be opened.
  bool denied = false;
  /// wMaxPacketSize of both bulk endpoints.
  unsigned maxPacket = 64;
  /// One box at each of these ports of bus 1 ("ports=10+2"); the k-th box's
  /// identifier is the configured one plus k.
  std::vector<unsigned> ports{2};

  /// Takes the USB-level keys out of `settings` (the rest goes to the
  /// simulated box). False with a reason on a bad value.
  static bool Extract(std::string& settings, CUsbFaults& faults, std::string& error);
};
