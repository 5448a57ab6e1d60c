// The USB-driver port in front of the simulated box: the box shows as an
// interface of the box's kind, with the transport faults of the settings.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "box/UsbDriver.h"
#include "boxsim/SimBox.h"
#include "boxsim/SimConfig.h"

class SimDriver : public CUsbDriver {
 public:
  static constexpr const char16_t* kSimPath =
      u"\\\\?\\usb#vid_e7c3&pid_5b09#sim0#{6d2f4a90-3b1c-4e57-a2d8-90c4e1b7f36a}";
  static constexpr const char* kSimInstance = "USB\\VID_E7C3&PID_5B09\\SIM0";
  static constexpr std::uint32_t kErrorAccessDenied = 5;

  /// One simulated box made from `config`, unless the settings say no box.
  explicit SimDriver(const CSimConfig& config);

  /// Adds an interface behind the others; without a box it never opens.
  void AddInterface(std::u16string path, std::string instanceId, std::shared_ptr<CSimBox> box);
  /// The box of the first interface, or none.
  std::shared_ptr<CSimBox> Box() const;

  /// Transport faults, changeable while running.
  void SetSilent(bool silent) { config_.silent = silent; }
  void SetShortBy(unsigned bytes) { config_.shortBy = bytes; }
  /// The n-th transfer from now finds the device gone (1 = the next one).
  void FailTransferWithInvalidHandle(unsigned n) { transfersToFailure_ = n; }
  std::size_t OpenPipeCount() const { return pipes_.size(); }

  InterfaceLookup Interface(int index, std::u16string& path, std::string& instanceId) override;
  PipeHandle OpenPipe(const std::u16string& pipePath, int direction) override;
  void ClosePipe(PipeHandle pipe) override;
  Transfer Write(PipeHandle pipe, const std::uint8_t* data, std::size_t length, std::size_t& written,
                 unsigned timeoutMs) override;
  Transfer Read(PipeHandle pipe, std::uint8_t* data, std::size_t length, std::size_t& read,
                unsigned timeoutMs) override;
  std::uint32_t LastError() const override { return lastError_; }

 private:
  struct Entry {
    std::u16string path;
    std::string instanceId;
    std::shared_ptr<CSimBox> box;
    std::vector<std::uint8_t> pending;
    bool answered = false;
    std::chrono::steady_clock::time_point answerAt;
  };
  struct Pipe {
    std::size_t entry;
    int direction;
  };

  /// The pipe, when it is open in `direction` and the device is still there.
  Pipe* Usable(PipeHandle pipe, int direction);
  Transfer Fail(std::uint32_t error);
  /// Counts a transfer; true when the device is gone for it.
  bool Gone();

  CSimConfig config_;
  std::vector<Entry> entries_;
  std::map<PipeHandle, Pipe> pipes_;
  PipeHandle nextPipe_ = 1;
  unsigned transfersToFailure_ = 0;
  unsigned transfers_ = 0;
  bool unplugged_ = false;
  std::uint32_t lastError_ = 0;
};
