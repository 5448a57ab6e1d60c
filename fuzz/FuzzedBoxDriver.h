// A box whose every answer comes from the fuzzer's bytes: the replies, their
// lengths and the transfer failures are all read off one input, in order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "box/UsbDriver.h"

class FuzzedBoxDriver : public CUsbDriver {
 public:
  // A reply transfer takes one control byte, then the reply's bytes. A
  // control byte below kShortReply asks for a whole reply; the ones above
  // it pick a short reply or a failure.
  static constexpr std::uint8_t kShortReply = 0xF0;  ///< + 0..7: a reply of that many bytes
  static constexpr std::uint8_t kTimedOut = 0xF8;
  static constexpr std::uint8_t kDeviceGone = 0xF9;
  static constexpr std::uint8_t kMoreData = 0xFA;
  static constexpr std::uint8_t kReadFailed = 0xFB;
  // A request transfer takes one byte: these fail it, any other sends it.
  static constexpr std::uint8_t kWriteGone = 0xFF;
  static constexpr std::uint8_t kWriteFailed = 0xFE;

  FuzzedBoxDriver(const std::uint8_t* data, std::size_t size) : data_(data), end_(data + size) {}

  /// One box at index 0, while the input lasts.
  InterfaceLookup Interface(int index, std::u16string& path, std::string& instanceId) override;
  PipeHandle OpenPipe(const std::u16string& pipePath, int direction) override;
  void ClosePipe(PipeHandle) override {}
  Transfer Write(PipeHandle pipe, const std::uint8_t* data, std::size_t length, std::size_t& written,
                 unsigned timeoutMs) override;
  Transfer Read(PipeHandle pipe, std::uint8_t* data, std::size_t length, std::size_t& read,
                unsigned timeoutMs) override;
  std::uint32_t LastError() const override { return lastError_; }

 private:
  /// The next input byte; none once the input is used up, when the box
  /// stops answering.
  bool Next(std::uint8_t& byte);
  Transfer Fail(Transfer kind, std::uint32_t error);

  const std::uint8_t* data_;
  const std::uint8_t* end_;
  std::uint32_t lastError_ = 0;
};
