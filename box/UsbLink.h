// The one link to the box: discovery among the driver's interfaces, the two
// pipes, and the exchange of one request and its reply.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "box/UsbDriver.h"

class CUsbLink {
 public:
  /// Results of GetDevicePath.
  enum PathResult {
    kPathTooLong = 0,
    kPathFound = 1,
    kPathUnavailable = 2,
    kPathNoInterface = 3,
    kPathNotTheBox = 4,
  };
  /// Results of Exchange.
  enum ExchangeResult { kExchangeFailed = 0, kExchangeComplete = 1, kExchangeShort = 2 };

  static constexpr int kInterfaceIndices = 127;
  static constexpr std::size_t kPathCapacity = 260;
  static constexpr std::size_t kInstanceIdCapacityBytes = 255;
  static constexpr unsigned kTransferTimeoutMs = 1000;
  static constexpr const char* kBoxIdentity = "vid_e7c3&pid_5b09";

  static constexpr const char16_t* kFoundDriver = u"    Found the Calvex USB Driver ver.3";
  static constexpr const char16_t* kNoInstance =
      u"ERROR (USB): Could not found any instance with VID/PID: %s currently attached";
  static constexpr const char16_t* kAlreadyOpen = u"ERROR (USB): Pipes are already opened";
  static constexpr const char16_t* kOpenFailed = u"ERROR (USB): Failed to open data pipes";
  static constexpr const char16_t* kWriteError = u"ERROR (USB): Write error: %d";
  static constexpr const char16_t* kReadError = u"ERROR (USB): Read error: %d";
  static constexpr const char16_t* kErrorCode = u"Error Code (%x)";

  explicit CUsbLink(std::unique_ptr<CUsbDriver> driver);
  ~CUsbLink();
  CUsbLink(const CUsbLink&) = delete;
  CUsbLink& operator=(const CUsbLink&) = delete;

  bool FindBox();
  /// Looks up the interface at `index`. `length` receives the path length in
  /// characters; `path` (when given) receives the path if it fits `capacity`.
  int GetDevicePath(int index, std::size_t* length = nullptr, std::u16string* path = nullptr,
                    std::size_t capacity = kPathCapacity);
  static bool IsBoxInterface(const std::string& instanceId);
  CUsbDriver::PipeHandle OpenPipe(int index, int direction);
  int OpenPipes();
  int ClosePipes();
  /// Writes the request, then reads up to `replyLength` bytes; `replyLength`
  /// comes back as the count received.
  int Exchange(const std::uint8_t* request, std::size_t requestLength, std::uint8_t* reply, std::size_t& replyLength);
  bool WritePipe(CUsbDriver::PipeHandle pipe, const std::uint8_t* data, std::size_t count, std::size_t& written);
  bool ReadPipe(CUsbDriver::PipeHandle pipe, std::uint8_t* data, std::size_t count, std::size_t& read);
  void OnPipeError();

  /// Why the box could not be opened, as a detail line; empty when no box
  /// was there to open.
  std::u16string OpenProblem() const;

  int DeviceIndex() const { return deviceIndex_; }
  bool PipesOpen() const { return writePipe_ != CUsbDriver::kInvalidPipe || readPipe_ != CUsbDriver::kInvalidPipe; }

 private:
  static std::u16string PipePath(const std::u16string& devicePath, int direction);
  void LogOpenProblem() const;
  /// The line with the driver's name of the error after it, when it has one.
  std::u16string WithErrorName(std::u16string line, std::uint32_t error) const;

  std::unique_ptr<CUsbDriver> driver_;
  CUsbDriver::PipeHandle writePipe_ = CUsbDriver::kInvalidPipe;
  CUsbDriver::PipeHandle readPipe_ = CUsbDriver::kInvalidPipe;
  int deviceIndex_ = -1;
};
