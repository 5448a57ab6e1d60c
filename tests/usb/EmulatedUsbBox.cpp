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

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  char two[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(two, sizeof two, "%02x", b);
    text += two;
  }
  return text;
}

int Index(unsigned char endpoint) { return (endpoint & 0x80) ? 1 : 0; }

// The pointer-sized value an ioctl was called with.
unsigned long RawArgument(UMockdevIoctlData* arg) {
  unsigned long value = 0;
  std::memcpy(&value, arg->data, std::min<std::size_t>(sizeof value, static_cast<std::size_t>(arg->data_len)));
  return value;
}

// Writes the integer the ioctl argument points to, when it asks for one.
bool ResolveInt(UMockdevIoctlData* arg, unsigned& value) {
  UMockdevIoctlData* d = umockdev_ioctl_data_resolve(arg, 0, sizeof(unsigned), nullptr);
  if (!d) return false;
  std::memcpy(&value, d->data, sizeof value);
  g_object_unref(d);
  return true;
}

}  // namespace

std::vector<std::uint8_t> CEmulatedUsbBox::Descriptors(unsigned maxPacket) {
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
    : config_(config), faults_(faults), box_(config) {
  box_.KeepRequests(false);
  testbed_ = umockdev_testbed_new();
  handler_ = umockdev_ioctl_base_new();
  g_signal_connect(handler_, "handle-ioctl", G_CALLBACK(OnIoctl), this);
  umockdev_testbed_attach_ioctl(testbed_, kDeviceNode, handler_, nullptr);
  const std::string record = std::string("P: /devices/pci0000:00/0000:00:14.0/usb1/1-2\n") +
                             "N: bus/usb/001/002\n"
                             "E: SUBSYSTEM=usb\n"
                             "E: DEVTYPE=usb_device\n"
                             "E: DRIVER=usb\n"
                             "E: BUSNUM=001\n"
                             "E: DEVNUM=002\n"
                             "E: DEVNAME=" +
                             kDeviceNode +
                             "\n"
                             "A: busnum=1\\n\n"
                             "A: devnum=2\\n\n"
                             "A: speed=480\\n\n"
                             "A: bConfigurationValue=1\\n\n"
                             "A: idVendor=e7c3\\n\n"
                             "A: idProduct=5b09\\n\n"
                             "H: descriptors=" +
                             Hex(Descriptors(faults_.maxPacket)) + "\n";
  GError* error = nullptr;
  if (!umockdev_testbed_add_from_string(testbed_, record.c_str(), &error)) {
    std::fprintf(stderr, "usb-box-emulator: %s\n", error ? error->message : "cannot add the device");
    if (error) g_error_free(error);
  }
  sysPath_ = "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-2";
  if (faults_.denied) {
    gchar* root = umockdev_testbed_get_root_dir(testbed_);
    ::chmod((std::string(root) + kDeviceNode).c_str(), 0);
    g_free(root);
  }
}

CEmulatedUsbBox::~CEmulatedUsbBox() {
  g_clear_object(&testbed_);
  g_clear_object(&handler_);
  for (auto* queue : {&done_, &pendingIn_}) {
    for (Urb& u : *queue) {
      if (u.buffer) g_object_unref(u.buffer);
      g_object_unref(u.urb);
    }
  }
}

int CEmulatedUsbBox::Run(const std::vector<std::string>& argv) {
  std::vector<std::string> env;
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
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const pid_t pid = ::fork();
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
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

int CEmulatedUsbBox::OnIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, CEmulatedUsbBox* self) {
  std::lock_guard<std::mutex> lock(self->mutex_);
  return self->Ioctl(client) ? TRUE : FALSE;
}

bool CEmulatedUsbBox::Ioctl(UMockdevIoctlClient* client) {
  const unsigned long request = umockdev_ioctl_client_get_request(client);
  UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
  if (gone_ && request != USBDEVFS_REAPURBNDELAY && request != USBDEVFS_REAPURB && request != USBDEVFS_DISCARDURB) {
    umockdev_ioctl_client_complete(client, -1, ENODEV);
    return true;
  }
  switch (request) {
    case USBDEVFS_GET_CAPABILITIES: {
      UMockdevIoctlData* d = umockdev_ioctl_data_resolve(arg, 0, sizeof(std::uint32_t), nullptr);
      if (d) {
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
      umockdev_ioctl_client_complete(client, faults_.busy ? -1 : 0, faults_.busy ? EBUSY : 0);
      return true;
    case USBDEVFS_GETDRIVER:
      // No kernel driver is bound to the interface.
      umockdev_ioctl_client_complete(client, -1, ENODATA);
      return true;
    case USBDEVFS_CLEAR_HALT: {
      unsigned endpoint = 0;
      if (ResolveInt(arg, endpoint)) halted_[Index(static_cast<unsigned char>(endpoint))] = false;
      umockdev_ioctl_client_complete(client, 0, 0);
      return true;
    }
    case USBDEVFS_RELEASEINTERFACE:
    case USBDEVFS_RESETEP:
    case USBDEVFS_SETINTERFACE:
    case USBDEVFS_SETCONFIGURATION:
    case USBDEVFS_RESET: umockdev_ioctl_client_complete(client, 0, 0); return true;
    case USBDEVFS_SUBMITURB: Submit(client); return true;
    case USBDEVFS_REAPURB:
    case USBDEVFS_REAPURBNDELAY: Reap(client); return true;
    case USBDEVFS_DISCARDURB: Discard(client); return true;
    default: umockdev_ioctl_client_complete(client, -1, ENOTTY); return true;
  }
}

void CEmulatedUsbBox::Submit(UMockdevIoctlClient* client) {
  UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
  Urb urb;
  urb.urb = umockdev_ioctl_data_resolve(arg, 0, sizeof(usbdevfs_urb), nullptr);
  if (!urb.urb) {
    umockdev_ioctl_client_complete(client, -1, EFAULT);
    return;
  }
  usbdevfs_urb* u = reinterpret_cast<usbdevfs_urb*>(urb.urb->data);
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
  if (faults_.unplugAt && transfers_ >= faults_.unplugAt) {
    if (urb.buffer) g_object_unref(urb.buffer);
    g_object_unref(urb.urb);
    Unplug();
    umockdev_ioctl_client_complete(client, -1, ENODEV);
    return;
  }
  if (faults_.stallAt == transfers_) halted_[Index(urb.endpoint)] = true;
  if (halted_[Index(urb.endpoint)]) {
    urb.status = -EPIPE;
    done_.push_back(urb);
  } else if (urb.endpoint == kOutEndpoint) {
    Execute(urb);
    done_.push_back(urb);
  } else {
    pendingIn_.push_back(urb);
  }
  umockdev_ioctl_client_complete(client, 0, 0);
}

void CEmulatedUsbBox::Execute(Urb& urb) {
  const int length = reinterpret_cast<usbdevfs_urb*>(urb.urb->data)->buffer_length;
  std::vector<std::uint8_t> reply =
      urb.buffer ? box_.Execute(urb.buffer->data, static_cast<std::size_t>(length)) : std::vector<std::uint8_t>();
  urb.actual = length;
  if (reply.empty() || config_.silent) return;
  reply.resize(reply.size() - std::min<std::size_t>(config_.shortBy, reply.size()));
  const Clock::time_point now = Clock::now();
  if (faults_.zeroLengthPackets) replies_.push_back(Reply{{}, now});
  ++repliesQueued_;
  replies_.push_back(Reply{std::move(reply), faults_.lateReply == repliesQueued_ ? now + kLateBy : now});
}

bool CEmulatedUsbBox::Answer(Urb& urb) {
  if (replies_.empty() || replies_.front().readyAt > Clock::now()) return false;
  const std::vector<std::uint8_t> bytes = std::move(replies_.front().bytes);
  replies_.pop_front();
  const int room = reinterpret_cast<usbdevfs_urb*>(urb.urb->data)->buffer_length;
  const int n = std::min<int>(room, static_cast<int>(bytes.size()));
  if (n > 0) std::memcpy(urb.buffer->data, bytes.data(), static_cast<std::size_t>(n));
  urb.actual = n;
  urb.status = static_cast<int>(bytes.size()) > room ? -EOVERFLOW : 0;
  return true;
}

void CEmulatedUsbBox::Reap(UMockdevIoctlClient* client) {
  Urb urb;
  if (!done_.empty()) {
    urb = done_.front();
    done_.pop_front();
  } else if (!pendingIn_.empty() && Answer(pendingIn_.front())) {
    urb = pendingIn_.front();
    pendingIn_.pop_front();
  } else {
    umockdev_ioctl_client_complete(client, -1, gone_ ? ENODEV : EAGAIN);
    return;
  }
  usbdevfs_urb* u = reinterpret_cast<usbdevfs_urb*>(urb.urb->data);
  u->status = urb.status;
  u->actual_length = urb.actual;
  UMockdevIoctlData* target =
      umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client), 0, sizeof(void*), nullptr);
  if (target) {
    umockdev_ioctl_data_set_ptr(target, 0, urb.urb);
    g_object_unref(target);
  }
  if (urb.buffer) g_object_unref(urb.buffer);
  g_object_unref(urb.urb);
  umockdev_ioctl_client_complete(client, target ? 0 : -1, target ? 0 : EFAULT);
}

void CEmulatedUsbBox::Discard(UMockdevIoctlClient* client) {
  const unsigned long address = RawArgument(umockdev_ioctl_client_get_arg(client));
  const auto it =
      std::find_if(pendingIn_.begin(), pendingIn_.end(), [&](const Urb& u) { return u.urb->client_addr == address; });
  if (it == pendingIn_.end()) {
    umockdev_ioctl_client_complete(client, -1, EINVAL);
    return;
  }
  Urb urb = *it;
  pendingIn_.erase(it);
  urb.status = -ENOENT;
  urb.actual = 0;
  done_.push_back(urb);
  umockdev_ioctl_client_complete(client, 0, 0);
}

void CEmulatedUsbBox::Unplug() {
  gone_ = true;
  for (Urb& u : pendingIn_) {
    u.status = -ENODEV;
    done_.push_back(u);
  }
  pendingIn_.clear();
  umockdev_testbed_remove_device(testbed_, sysPath_.c_str());
}
