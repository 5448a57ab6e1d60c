/*
 * Emulates USB boxes for a program run under the umockdev preload library. Each box becomes a
 * device node and sysfs record in a umockdev testbed, and every usbdevfs ioctl the program makes
 * on a node reaches OnIoctl, which routes it to that node's Device. Bulk OUT URBs are executed at
 * once by the simulated box and queue any reply. Bulk IN URBs wait in pendingIn until Reap finds a
 * ready reply, and finished URBs wait in done until reaped. mutex_ guards devices and counters
 * while ioctls are served, and CUsbFaults and config_ inject denial, busy claims, stalls,
 * unplugging and odd replies.
 */
#include "tests/usb/EmulatedUsbBox.h"

#include <linux/capability.h>
#include <linux/ioctl.h>
#include <linux/usbdevice_fs.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <umockdev.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Gives two lowercase hex digits per byte, so {0x12, 0xAB} becomes "12ab". This is the form of the
// record's descriptors line.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  char two[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(two, sizeof two, "%02x", b);
    text += two;
  }
  return text;
}

// Bit 7 of an endpoint address marks IN, so 0x81 maps to slot 1 and 0x01 to slot 0 of a device's
// halted pair.
int Index(unsigned char endpoint) { return (endpoint & 0x80) ? 1 : 0; }

// The pointer-sized value an ioctl was called with.
unsigned long RawArgument(UMockdevIoctlData* arg) {
  // Copies no more bytes than the argument holds, so a shorter argument leaves the upper bytes
  // zero.
  unsigned long value = 0;
  std::memcpy(&value, arg->data, std::min<std::size_t>(sizeof value, static_cast<std::size_t>(arg->data_len)));
  return value;
}

// Writes the integer the ioctl argument points to, when it asks for one.
bool ResolveInt(UMockdevIoctlData* arg, unsigned& value) {
  // Follows the argument as a pointer to an unsigned in the client's memory. The result is null
  // when that cannot be resolved.
  UMockdevIoctlData* d = umockdev_ioctl_data_resolve(arg, 0, sizeof(unsigned), nullptr);
  if (!d) return false;
  std::memcpy(&value, d->data, sizeof value);
  g_object_unref(d);
  return true;
}

}  // namespace

std::vector<std::uint8_t> CEmulatedUsbBox::Descriptors(unsigned maxPacket) {
  // wMaxPacketSize is little-endian, so 512 becomes lo 0x00 and hi 0x02.
  const std::uint8_t lo = static_cast<std::uint8_t>(maxPacket), hi = static_cast<std::uint8_t>(maxPacket >> 8);
  return {// Device: USB 2.0, 64-byte control endpoint, vendor 0xE7C3, product 0x5B09, one configuration.
          0x12, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x40, 0xC3, 0xE7, 0x09, 0x5B, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
          // Configuration 1: one interface, 32 bytes in all.
          0x09, 0x02, 0x20, 0x00, 0x01, 0x01, 0x00, 0x80, 0x32,
          // Interface 0: two endpoints, vendor class.
          0x09, 0x04, 0x00, 0x00, 0x02, 0xFF, 0x00, 0x00, 0x00,
          // Bulk OUT 0x01 and bulk IN 0x81.
          0x07, 0x05, kOutEndpoint, 0x02, lo, hi, 0x00, 0x07, 0x05, kInEndpoint, 0x02, lo, hi, 0x00};
}

CEmulatedUsbBox::CEmulatedUsbBox(const CSimConfig& config, const CUsbFaults& faults)
    : config_(config), faults_(faults) {
  testbed_ = umockdev_testbed_new();
  handler_ = umockdev_ioctl_base_new();
  // this is passed as user data so that the static OnIoctl can reach the object.
  g_signal_connect(handler_, "handle-ioctl", G_CALLBACK(OnIoctl), this);
  // Adds one box per listed port, with ids boxId, boxId+1 and so on. An empty list attaches
  // nothing.
  for (std::size_t k = 0; k < faults_.ports.size(); ++k)
    Add(faults_.ports[k], config_.boxId + static_cast<std::uint32_t>(k));
}

void CEmulatedUsbBox::Add(unsigned port, std::uint32_t id) {
  CSimConfig config = config_;
  config.boxId = id;
  // Only the first box keeps a state file.
  if (!devices_.empty()) config.statePath.clear();
  auto device = std::make_unique<Device>(config);
  device->box.KeepRequests(false);
  char node[32];
  // Device numbers start at 2, so the first box is /dev/bus/usb/001/002 and the second is 003.
  std::snprintf(node, sizeof node, "/dev/bus/usb/001/%03zu", devices_.size() + 2);
  device->node = node;
  device->sysPath = "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-" + std::to_string(port);
  // Every node shares the one handler, and OnIoctl tells them apart by devnode.
  umockdev_testbed_attach_ioctl(testbed_, node, handler_, nullptr);
  const std::string devnum = std::to_string(devices_.size() + 2);
  // The record is umockdev's text form. P gives the sysfs path without /sys and N the node without
  // /dev/. E lines hold uevent properties, A lines attributes whose literal \n ends each value,
  // and H the descriptors in hex.
  const std::string record = "P: " + device->sysPath.substr(4) + "\n" + "N: " + (node + 5) +
                             "\n"
                             "E: SUBSYSTEM=usb\n"
                             "E: DEVTYPE=usb_device\n"
                             "E: DRIVER=usb\n"
                             "E: BUSNUM=001\n"
                             "E: DEVNUM=" +
                             devnum + "\nE: DEVNAME=" + node +
                             "\n"
                             "A: busnum=1\\n\n"
                             "A: devnum=" +
                             devnum +
                             "\\n\n"
                             "A: speed=480\\n\n"
                             "A: bConfigurationValue=1\\n\n"
                             "A: idVendor=e7c3\\n\n"
                             "A: idProduct=5b09\\n\n"
                             "H: descriptors=" +
                             Hex(Descriptors(faults_.maxPacket)) + "\n";
  GError* error = nullptr;
  // A rejected record is only reported, and the Device is still kept, so the next box still takes
  // the next device number.
  if (!umockdev_testbed_add_from_string(testbed_, record.c_str(), &error)) {
    std::fprintf(stderr, "usb-box-emulator: %s\n", error ? error->message : "cannot add the device");
    if (error) g_error_free(error);
  }
  // In denied mode the node file in the testbed root gets no permissions, so opening it fails
  // unless the program can override them. Run drops those overrides for root.
  if (faults_.denied) {
    gchar* root = umockdev_testbed_get_root_dir(testbed_);
    ::chmod((std::string(root) + node).c_str(), 0);
    g_free(root);
  }
  devices_.push_back(std::move(device));
}

CEmulatedUsbBox::~CEmulatedUsbBox() {
  // The testbed and handler are released first. Then every URB still queued drops its references
  // to its buffer and URB data.
  g_clear_object(&testbed_);
  g_clear_object(&handler_);
  for (auto& device : devices_) {
    for (auto* queue : {&device->done, &device->pendingIn}) {
      for (Urb& u : *queue) {
        if (u.buffer) g_object_unref(u.buffer);
        g_object_unref(u.urb);
      }
    }
  }
}

std::string CEmulatedUsbBox::Counts() const {
  // claims_ and transfers_ change under mutex_ in the ioctl handler, so they are read under it
  // too.
  std::lock_guard<std::mutex> lock(mutex_);
  return std::to_string(claims_) + " claims, " + std::to_string(transfers_) + " transfers";
}

int CEmulatedUsbBox::Run(const std::vector<std::string>& argv) {
  std::vector<std::string> env;
  // Copies the environment except LD_PRELOAD and ASAN_OPTIONS. Both are rebuilt below, with the
  // umockdev library preloaded first and any earlier value appended after a colon.
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0 && std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0) env.emplace_back(*e);
  }
  const char* preload = std::getenv("LD_PRELOAD");
  env.push_back(std::string("LD_PRELOAD=libumockdev-preload.so.0") +
                (preload && *preload ? std::string(":") + preload : ""));
  // A sanitized program finds the preload library before its own runtime.
  const char* asan = std::getenv("ASAN_OPTIONS");
  env.push_back(std::string("ASAN_OPTIONS=verify_asan_link_order=0") + (asan && *asan ? std::string(":") + asan : ""));
  std::vector<char*> args, envp;
  // args and envp point into argv and env, which both outlive the exec below.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const pid_t pid = ::fork();
  // A failed fork and a failed exec both report 127.
  if (pid < 0) return 127;
  if (pid == 0) {
    // Even root must then meet the node's permissions.
    if (faults_.denied && ::geteuid() == 0 &&
        (::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
         ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0)) {
      std::fprintf(stderr, "usb-box-emulator: denied cannot be emulated for root here: %s\n", std::strerror(errno));
      ::_exit(kCannotEmulate);
    }
    ::execvpe(args[0], args.data(), envp.data());
    std::fprintf(stderr, "usb-box-emulator: cannot run %s: %s\n", args[0], std::strerror(errno));
    ::_exit(127);
  }
  int status = 0;
  // Waits again whenever a signal interrupts the wait.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A death by signal reports 128 plus the signal number, so signal 9 gives 137.
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

int CEmulatedUsbBox::OnIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, CEmulatedUsbBox* self) {
  // The lock spans the whole ioctl, so the queues and counters do not change while a call is in
  // progress.
  std::lock_guard<std::mutex> lock(self->mutex_);
  const char* node = umockdev_ioctl_client_get_devnode(client);
  for (auto& device : self->devices_) {
    if (node && device->node == node) return self->Ioctl(*device, client) ? TRUE : FALSE;
  }
  // A node with no Device, or no node at all, fails with ENODEV. Returning TRUE tells umockdev the
  // ioctl was handled.
  umockdev_ioctl_client_complete(client, -1, ENODEV);
  return TRUE;
}

bool CEmulatedUsbBox::Ioctl(Device& device, UMockdevIoctlClient* client) {
  const unsigned long request = umockdev_ioctl_client_get_request(client);
  UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
  // After an unplug only reaping and discarding still work, so the program can collect the URBs
  // that Unplug failed. Anything else gets ENODEV.
  if (device.gone && request != USBDEVFS_REAPURBNDELAY && request != USBDEVFS_REAPURB &&
      request != USBDEVFS_DISCARDURB) {
    umockdev_ioctl_client_complete(client, -1, ENODEV);
    return true;
  }
  switch (request) {
    case USBDEVFS_GET_CAPABILITIES: {
      UMockdevIoctlData* d = umockdev_ioctl_data_resolve(arg, 0, sizeof(std::uint32_t), nullptr);
      if (d) {
        // Writes the capability bits through the caller's pointer when it resolves. The ioctl
        // succeeds either way.
        const std::uint32_t caps = USBDEVFS_CAP_BULK_CONTINUATION | USBDEVFS_CAP_NO_PACKET_SIZE_LIM |
                                   USBDEVFS_CAP_REAP_AFTER_DISCONNECT | USBDEVFS_CAP_ZERO_PACKET;
        std::memcpy(d->data, &caps, sizeof caps);
        g_object_unref(d);
      }
      umockdev_ioctl_client_complete(client, 0, 0);
      return true;
    }
    case USBDEVFS_CLAIMINTERFACE:
    case USBDEVFS_DISCONNECT_CLAIM:
      // A busy fault refuses every claim with EBUSY and leaves claims_ unchanged.
      if (!faults_.busy) ++claims_;
      umockdev_ioctl_client_complete(client, faults_.busy ? -1 : 0, faults_.busy ? EBUSY : 0);
      return true;
    case USBDEVFS_GETDRIVER:
      // No kernel driver is bound to the interface.
      umockdev_ioctl_client_complete(client, -1, ENODATA);
      return true;
    case USBDEVFS_CLEAR_HALT: {
      unsigned endpoint = 0;
      // Clears the halt on the endpoint named by the argument, so later URBs to it are served
      // again.
      if (ResolveInt(arg, endpoint)) device.halted[Index(static_cast<unsigned char>(endpoint))] = false;
      umockdev_ioctl_client_complete(client, 0, 0);
      return true;
    }
    case USBDEVFS_RELEASEINTERFACE:
    case USBDEVFS_RESETEP:
    case USBDEVFS_SETINTERFACE:
    case USBDEVFS_SETCONFIGURATION:
    // These succeed without changing any state.
    case USBDEVFS_RESET: umockdev_ioctl_client_complete(client, 0, 0); return true;
    case USBDEVFS_SUBMITURB: Submit(device, client); return true;
    case USBDEVFS_REAPURB:
    case USBDEVFS_REAPURBNDELAY: Reap(device, client); return true;
    case USBDEVFS_DISCARDURB: Discard(device, client); return true;
    // Any other request gets ENOTTY.
    default: umockdev_ioctl_client_complete(client, -1, ENOTTY); return true;
  }
}

void CEmulatedUsbBox::Submit(Device& device, UMockdevIoctlClient* client) {
  UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
  Urb urb;
  // The resolved URB data stays referenced in the queues until Reap or the destructor drops it.
  urb.urb = umockdev_ioctl_data_resolve(arg, 0, sizeof(usbdevfs_urb), nullptr);
  if (!urb.urb) {
    umockdev_ioctl_client_complete(client, -1, EFAULT);
    return;
  }
  usbdevfs_urb* u = reinterpret_cast<usbdevfs_urb*>(urb.urb->data);
  // Only bulk transfers to the two declared endpoints with a non-negative length are accepted.
  if (u->type != USBDEVFS_URB_TYPE_BULK || (u->endpoint != kOutEndpoint && u->endpoint != kInEndpoint) ||
      u->buffer_length < 0) {
    g_object_unref(urb.urb);
    umockdev_ioctl_client_complete(client, -1, EINVAL);
    return;
  }
  urb.endpoint = u->endpoint;
  if (u->buffer_length > 0)
    urb.buffer = umockdev_ioctl_data_resolve(urb.urb, offsetof(usbdevfs_urb, buffer), u->buffer_length, nullptr);
  ++transfers_;
  // With unplugAt 3, the first two transfers run, and the third unplugs the device and fails with
  // ENODEV. Later submissions stop earlier, at the gone check in Ioctl.
  if (faults_.unplugAt && transfers_ >= faults_.unplugAt) {
    if (urb.buffer) g_object_unref(urb.buffer);
    g_object_unref(urb.urb);
    Unplug(device);
    umockdev_ioctl_client_complete(client, -1, ENODEV);
    return;
  }
  // Halts the endpoint of exactly the stallAt-th transfer. That URB and later ones to the same
  // endpoint complete with -EPIPE until CLEAR_HALT.
  if (faults_.stallAt == transfers_) device.halted[Index(urb.endpoint)] = true;
  if (device.halted[Index(urb.endpoint)]) {
    urb.status = -EPIPE;
    device.done.push_back(urb);
  } else if (urb.endpoint == kOutEndpoint) {
    Execute(device, urb);
    device.done.push_back(urb);
  } else {
    device.pendingIn.push_back(urb);
  }
  // The submit itself succeeds even on a halted endpoint; the failure shows only when the URB is
  // reaped.
  umockdev_ioctl_client_complete(client, 0, 0);
}

void CEmulatedUsbBox::Execute(Device& device, Urb& urb) {
  // The whole OUT buffer counts as sent, even when the box gives no reply.
  const int length = reinterpret_cast<usbdevfs_urb*>(urb.urb->data)->buffer_length;
  std::vector<std::uint8_t> reply =
      urb.buffer ? device.box.Execute(urb.buffer->data, static_cast<std::size_t>(length)) : std::vector<std::uint8_t>();
  urb.actual = length;
  if (reply.empty() || config_.silent) return;
  // shortBy trims the reply's tail. 10 bytes with shortBy 3 leaves 7, and shortBy 20 leaves an
  // empty reply that is still queued.
  reply.resize(reply.size() - std::min<std::size_t>(config_.shortBy, reply.size()));
  const Clock::time_point now = Clock::now();
  // A zero-length-packet fault queues an empty reply just ahead of this real one, so one IN reap
  // gets no bytes before it.
  if (faults_.zeroLengthPackets) device.replies.push_back(Reply{{}, now});
  ++device.repliesQueued;
  // repliesQueued counts real replies from 1, so lateReply 2 holds back the second reply for
  // kLateBy. Replies behind it wait too, since Answer looks only at the front.
  device.replies.push_back(Reply{std::move(reply), faults_.lateReply == device.repliesQueued ? now + kLateBy : now});
}

bool CEmulatedUsbBox::Answer(Device& device, Urb& urb) {
  // Offers only the oldest reply, and only once its time has come. Returning false leaves the IN
  // URB pending.
  if (device.replies.empty() || device.replies.front().readyAt > Clock::now()) return false;
  const std::vector<std::uint8_t> bytes = std::move(device.replies.front().bytes);
  device.replies.pop_front();
  const int room = reinterpret_cast<usbdevfs_urb*>(urb.urb->data)->buffer_length;
  const int n = std::min<int>(room, static_cast<int>(bytes.size()));
  if (n > 0) std::memcpy(urb.buffer->data, bytes.data(), static_cast<std::size_t>(n));
  urb.actual = n;
  // A reply longer than the URB fills it, reports -EOVERFLOW and loses the rest. A 70-byte reply
  // into 64 bytes of room gives actual 64.
  urb.status = static_cast<int>(bytes.size()) > room ? -EOVERFLOW : 0;
  return true;
}

void CEmulatedUsbBox::Reap(Device& device, UMockdevIoctlClient* client) {
  Urb urb;
  // Finished URBs go out first, in the order they finished. A pending IN completes only here, when
  // the oldest one meets a ready reply.
  if (!device.done.empty()) {
    urb = device.done.front();
    device.done.pop_front();
  } else if (!device.pendingIn.empty() && Answer(device, device.pendingIn.front())) {
    urb = device.pendingIn.front();
    device.pendingIn.pop_front();
  } else {
    // With nothing to reap the call gets EAGAIN, or ENODEV once the device is gone and its queues
    // are empty.
    umockdev_ioctl_client_complete(client, -1, device.gone ? ENODEV : EAGAIN);
    return;
  }
  usbdevfs_urb* u = reinterpret_cast<usbdevfs_urb*>(urb.urb->data);
  // Status and length are written into the client's URB before its address goes back through the
  // argument pointer.
  u->status = urb.status;
  u->actual_length = urb.actual;
  UMockdevIoctlData* target =
      umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client), 0, sizeof(void*), nullptr);
  if (target) {
    umockdev_ioctl_data_set_ptr(target, 0, urb.urb);
    g_object_unref(target);
  }
  // Both references are dropped once the URB is handed back. An unresolved target fails the reap
  // with EFAULT after the URB has already left its queue.
  if (urb.buffer) g_object_unref(urb.buffer);
  g_object_unref(urb.urb);
  umockdev_ioctl_client_complete(client, target ? 0 : -1, target ? 0 : EFAULT);
}

void CEmulatedUsbBox::Discard(Device& device, UMockdevIoctlClient* client) {
  // The argument carries the URB's address by value, and it is matched against each pending IN's
  // client address.
  const unsigned long address = RawArgument(umockdev_ioctl_client_get_arg(client));
  const auto it = std::find_if(device.pendingIn.begin(), device.pendingIn.end(),
                               [&](const Urb& u) { return u.urb->client_addr == address; });
  // Only pending IN URBs can be discarded; a finished one or an unknown address gets EINVAL.
  if (it == device.pendingIn.end()) {
    umockdev_ioctl_client_complete(client, -1, EINVAL);
    return;
  }
  Urb urb = *it;
  device.pendingIn.erase(it);
  // A discarded URB completes with -ENOENT and no data, then waits in done for a reap.
  urb.status = -ENOENT;
  urb.actual = 0;
  device.done.push_back(urb);
  umockdev_ioctl_client_complete(client, 0, 0);
}

void CEmulatedUsbBox::Unplug(Device& device) {
  // gone makes Ioctl refuse everything but reaping and discarding.
  device.gone = true;
  // Pending INs fail with -ENODEV and queue behind the URBs already done, so the program can still
  // reap every URB it submitted.
  for (Urb& u : device.pendingIn) {
    u.status = -ENODEV;
    device.done.push_back(u);
  }
  device.pendingIn.clear();
  umockdev_testbed_remove_device(testbed_, device.sysPath.c_str());
}
