// Real boxes through libusb-1.0: every attached box (vendor 0xE7C3, product
// 0x5B09) is one interface; its bulk OUT endpoint is the request pipe and its
// bulk IN endpoint the reply pipe. A box stays open and claimed from its first
// pipe until it goes away or the driver ends.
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
  /// How long the reply pipe is drained after a time-out: a late reply
  /// arriving then is dropped instead of being taken for the next one.
  static constexpr unsigned kLateReplyMs = 300;
  /// How long it is drained when the box is opened.
  static constexpr unsigned kOpenDrainMs = 5;

  static constexpr const char16_t* kNoPermission =
      u"    No permission to open the box: install the udev rule udev/70-calvex-box.rules, then plug the box in again";
  static constexpr const char16_t* kBusy = u"    The box is claimed by another program: close that program and retry";
  static constexpr const char16_t* kNoLibusb = u"    The USB library (libusb) failed to start: %s";
  static constexpr const char16_t* kOpenError = u"    The box could not be opened: %s";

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
  void Rescan() override;
  std::u16string OpenProblem() const override;
  std::u16string ErrorName(std::uint32_t code) const override;

  /// Maps one libusb result onto a transfer outcome and the last error.
  static Transfer MapResult(int rc, std::uint32_t& lastError);
  /// The detail line for a libusb result of opening a box; empty for no box.
  static std::u16string OpenProblemText(int rc);
  /// The device path of a box at `bus` behind `ports`: "usb#BUS-P.P...".
  static std::u16string BoxPath(int bus, const std::vector<int>& ports);

 private:
  struct OpenDevice;
  struct Box {
    std::vector<int> order;  ///< bus, then the port numbers: boxes sort by these as numbers
    std::u16string path;
    libusb_device* device = nullptr;
  };
  struct Pipe {
    std::shared_ptr<OpenDevice> device;
    unsigned char endpoint = 0;
  };

  void ReleaseBoxes();
  /// Opens and claims a box; none, with the cause kept, when that fails.
  std::shared_ptr<OpenDevice> Open(const Box& box);
  /// Reads and drops whatever the reply pipe holds.
  static void Drain(OpenDevice& device, unsigned timeoutMs);
  Transfer Bulk(PipeHandle pipe, std::uint8_t* data, std::size_t length, std::size_t& done, unsigned timeoutMs);

  libusb_context* context_ = nullptr;
  int initResult_ = 0;
  bool scanned_ = false;
  bool listFailed_ = false;
  std::vector<Box> boxes_;
  std::map<std::u16string, std::shared_ptr<OpenDevice>> devices_;
  std::map<PipeHandle, Pipe> pipes_;
  PipeHandle nextPipe_ = 1;
  std::uint32_t lastError_ = 0;
  int openResult_ = 0;
};
