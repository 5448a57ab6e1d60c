// Real boxes through libusb-1.0: every attached box (vendor 0xE7C3, product
// 0x5B09) is one interface; its bulk OUT endpoint is the request pipe and its
// bulk IN endpoint the reply pipe.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "box/UsbDriver.h"

struct libusb_context;
struct libusb_device;

class LibusbDriver : public CUsbDriver {
 public:
  static constexpr std::uint16_t kVendor = 0xE7C3;
  static constexpr std::uint16_t kProduct = 0x5B09;
  static constexpr int kInterfaceNumber = 0;

  LibusbDriver();
  ~LibusbDriver() override;
  LibusbDriver(const LibusbDriver&) = delete;
  LibusbDriver& operator=(const LibusbDriver&) = delete;

  InterfaceLookup Interface(int index, std::u16string& path, std::string& instanceId) override;
  PipeHandle OpenPipe(const std::u16string& pipePath, int direction) override;
  void ClosePipe(PipeHandle pipe) override;
  Transfer Write(PipeHandle pipe, const std::uint8_t* data, std::size_t length, std::size_t& written,
                 unsigned timeoutMs) override;
  Transfer Read(PipeHandle pipe, std::uint8_t* data, std::size_t length, std::size_t& read,
                unsigned timeoutMs) override;
  std::uint32_t LastError() const override { return lastError_; }

  /// Maps one libusb result onto a transfer outcome and the last error.
  static Transfer MapResult(int rc, std::uint32_t& lastError);

 private:
  struct OpenDevice;
  struct Pipe {
    std::shared_ptr<OpenDevice> device;
    unsigned char endpoint = 0;
  };

  /// The boxes present now, in bus and port order, with their device paths.
  std::vector<std::pair<std::u16string, libusb_device*>> Boxes(libusb_device**& list);
  Transfer Bulk(PipeHandle pipe, std::uint8_t* data, std::size_t length, std::size_t& done, unsigned timeoutMs);

  libusb_context* context_ = nullptr;
  std::map<PipeHandle, Pipe> pipes_;
  std::map<std::u16string, std::weak_ptr<OpenDevice>> devices_;
  PipeHandle nextPipe_ = 1;
  std::uint32_t lastError_ = 0;
};
