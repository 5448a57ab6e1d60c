// The simulated box behind a USB device node: a umockdev test bed holds a
// device with the box's descriptors, and every usbdevfs request of a program
// that runs with the umockdev preload library (URB submit, reap and discard,
// claim, release, clear halt, ...) is answered here by a CSimBox.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "boxsim/SimBox.h"
#include "boxsim/SimConfig.h"
#include "tests/usb/UsbFaults.h"

typedef struct _UMockdevTestbed UMockdevTestbed;
typedef struct _UMockdevIoctlBase UMockdevIoctlBase;
typedef struct _UMockdevIoctlClient UMockdevIoctlClient;
typedef struct _UMockdevIoctlData UMockdevIoctlData;

class CEmulatedUsbBox {
 public:
  static constexpr const char* kDeviceNode = "/dev/bus/usb/001/002";
  static constexpr unsigned char kOutEndpoint = 0x01;
  static constexpr unsigned char kInEndpoint = 0x81;
  /// How long after the host's 1000 ms time-out a late reply arrives.
  static constexpr std::chrono::milliseconds kLateBy{1100};
  /// Run's status when a fault cannot be emulated on this machine.
  static constexpr int kCannotEmulate = 77;

  /// Builds the test bed (it sets UMOCKDEV_DIR for the programs started later).
  CEmulatedUsbBox(const CSimConfig& config, const CUsbFaults& faults);
  ~CEmulatedUsbBox();
  CEmulatedUsbBox(const CEmulatedUsbBox&) = delete;
  CEmulatedUsbBox& operator=(const CEmulatedUsbBox&) = delete;

  /// Runs `argv` with the preload library and waits for it; its exit status.
  int Run(const std::vector<std::string>& argv);

  /// The device descriptor and configuration as the device reports them.
  static std::vector<std::uint8_t> Descriptors(unsigned maxPacket);

 private:
  struct Urb {
    UMockdevIoctlData* urb = nullptr;
    UMockdevIoctlData* buffer = nullptr;
    unsigned char endpoint = 0;
    int status = 0;
    int actual = 0;
  };
  struct Reply {
    std::vector<std::uint8_t> bytes;
    std::chrono::steady_clock::time_point readyAt;
  };

  static int OnIoctl(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, CEmulatedUsbBox* self);
  bool Ioctl(UMockdevIoctlClient* client);
  void Submit(UMockdevIoctlClient* client);
  void Reap(UMockdevIoctlClient* client);
  void Discard(UMockdevIoctlClient* client);
  /// The request of an OUT URB goes to the box; its reply joins the queue.
  void Execute(Urb& urb);
  /// An IN URB takes the first reply that has arrived; false while none has.
  bool Answer(Urb& urb);
  void Unplug();

  CSimConfig config_;
  CUsbFaults faults_;
  CSimBox box_;
  UMockdevTestbed* testbed_ = nullptr;
  UMockdevIoctlBase* handler_ = nullptr;
  std::string sysPath_;

  // Only the test bed's worker thread touches these while a program runs.
  std::mutex mutex_;
  std::deque<Urb> done_;
  std::deque<Urb> pendingIn_;
  std::deque<Reply> replies_;
  unsigned transfers_ = 0;
  unsigned repliesQueued_ = 0;
  bool gone_ = false;
  bool halted_[2] = {false, false};
};
