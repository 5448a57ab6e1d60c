// Simulated boxes behind USB device nodes: a umockdev test bed holds devices
// with the box's descriptors, and every usbdevfs request of a program that
// runs with the umockdev preload library (URB submit, reap and discard,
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
  /// "N claims, N transfers": what the programs asked of the boxes.
  std::string Counts() const;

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
  /// One box and what is in flight on its endpoints.
  struct Device {
    explicit Device(const CSimConfig& config) : box(config) {}
    CSimBox box;
    std::string node, sysPath;
    std::deque<Urb> done, pendingIn;
    std::deque<Reply> replies;
    unsigned repliesQueued = 0;
    bool gone = false;
    bool halted[2] = {false, false};
  };

  static int OnIoctl(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, CEmulatedUsbBox* self);
  void Add(unsigned port, std::uint32_t id);
  bool Ioctl(Device& device, UMockdevIoctlClient* client);
  void Submit(Device& device, UMockdevIoctlClient* client);
  void Reap(Device& device, UMockdevIoctlClient* client);
  void Discard(Device& device, UMockdevIoctlClient* client);
  /// The request of an OUT URB goes to the box; its reply joins the queue.
  void Execute(Device& device, Urb& urb);
  /// An IN URB takes the first reply that has arrived; false while none has.
  static bool Answer(Device& device, Urb& urb);
  void Unplug(Device& device);

  CSimConfig config_;
  CUsbFaults faults_;
  UMockdevTestbed* testbed_ = nullptr;
  UMockdevIoctlBase* handler_ = nullptr;
  std::vector<std::unique_ptr<Device>> devices_;

  // The test bed's worker thread answers the requests; the lock keeps the
  // counts whole for the main thread.
  mutable std::mutex mutex_;
  unsigned transfers_ = 0;
  unsigned claims_ = 0;
};
