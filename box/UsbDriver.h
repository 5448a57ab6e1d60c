#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/**
 * The USB-driver port: what the box link needs from the operating system's
 * USB layer. Every attached box shows as one device interface with a device
 * path; under that path lie the request pipe ("\0") and the reply pipe ("\1").
 * Implemented by LibusbDriver for real boxes and by SimDriver for the
 * simulated box.
 */
class CUsbDriver {
 public:
  /// An open pipe; kInvalidPipe when none.
  using PipeHandle = std::intptr_t;
  static constexpr PipeHandle kInvalidPipe = -1;

  /// Outcome of looking at the interface at one enumeration index.
  enum class InterfaceLookup {
    Found,        ///< the interface exists; path and instance identity are filled
    NoInterface,  ///< there is no interface at this index
    Unavailable,  ///< the interface list or the interface details cannot be read
  };

  /// Outcome of one transfer on a pipe.
  enum class Transfer {
    Done,    ///< completed; the count says how many bytes went over
    Failed,  ///< failed without a report of its own: timed out, end of file, refused at once
    Error,   ///< started, then failed: the link reports it with the last error
  };

  /// Error codes that LastError gives after a failed transfer.
  static constexpr std::uint32_t kErrorInvalidHandle = 6;  ///< the device is gone
  static constexpr std::uint32_t kErrorMoreData = 234;     ///< the reply was longer than the buffer
  static constexpr std::uint32_t kErrorTimedOut = 997;     ///< still pending when the wait ended

  virtual ~CUsbDriver() = default;

  /// The interface at enumeration index `index` of the box's interface class.
  virtual InterfaceLookup Interface(int index, std::u16string& path, std::string& instanceId) = 0;
  /// Opens a pipe path (device path + "\0" or "\1"); direction 0 writes, 1 reads.
  virtual PipeHandle OpenPipe(const std::u16string& pipePath, int direction) = 0;
  virtual void ClosePipe(PipeHandle pipe) = 0;
  /// One transfer, waiting at most `timeoutMs`.
  virtual Transfer Write(PipeHandle pipe, const std::uint8_t* data, std::size_t length, std::size_t& written,
                         unsigned timeoutMs) = 0;
  virtual Transfer Read(PipeHandle pipe, std::uint8_t* data, std::size_t length, std::size_t& read,
                        unsigned timeoutMs) = 0;
  /// The error code of the last failed operation.
  virtual std::uint32_t LastError() const = 0;

  /// Starts a lookup pass: the interfaces are listed once here, and
  /// Interface and OpenPipe work on that list until the next pass.
  virtual void Rescan() {}
  /// Why the last pipe failed to open when a box was there (no permission,
  /// claimed by another program, ...); empty when there was no box.
  virtual std::u16string OpenProblem() const { return {}; }
  /// The driver's own name of an error code, empty when it has none.
  virtual std::u16string ErrorName(std::uint32_t) const { return {}; }
};
