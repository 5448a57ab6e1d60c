/*
 * Implements CUsbDriver over libusb. Rescan lists attached devices that carry the box's vendor and
 * product ids, sorts them by bus and port numbers and names them "usb#bus-p.p". OpenPipe opens and
 * claims a device on first use and shares one OpenDevice between devices_ and every pipe on that
 * path, so the interface is released only when the last holder lets go. Bulk runs the transfers
 * for Read and Write, and MapResult turns libusb codes into Transfer cases and lastError_. Open
 * failures are kept in openResult_ and turned into text by OpenProblem.
 */
#include "box/LibusbDriver.h"

#include <libusb.h>

#include <algorithm>
#include <chrono>
#include <climits>

#include "app/text/Format.h"

struct LibusbDriver::OpenDevice {
  libusb_device_handle* handle = nullptr;
  unsigned char out = 0;
  unsigned char in = 0;
  bool claimed = false;
  // Runs when the last shared_ptr holder, whether the devices_ entry or a pipe, drops the device.
  ~OpenDevice() {
    if (claimed) libusb_release_interface(handle, kInterfaceNumber);
    libusb_close(handle);
  }
};

namespace {

// Error codes for libusb failures that have no code of the port's own: the
// libusb error number, made positive, above this base.
constexpr std::uint32_t kLibusbErrorBase = 0x10000;

bool IsBox(libusb_device* device) {
  libusb_device_descriptor d;
  return libusb_get_device_descriptor(device, &d) == 0 && d.idVendor == LibusbDriver::kVendor &&
         d.idProduct == LibusbDriver::kProduct;
}

std::u16string Name(int rc) { return calvex::FromUtf8(libusb_error_name(rc)); }

}  // namespace

// The one place where libusb's outcomes become the link's cases.
CUsbDriver::Transfer LibusbDriver::MapResult(int rc, std::uint32_t& lastError) {
  switch (rc) {
    case LIBUSB_SUCCESS: return Transfer::Done;
    // No answer within the time-out: failure without a report; the exchange
    // shows the code and keeps the pipes.
    case LIBUSB_ERROR_TIMEOUT: lastError = kErrorTimedOut; return Transfer::Failed;
    // The box was unplugged: the invalid-handle case, which closes both pipes.
    case LIBUSB_ERROR_NO_DEVICE: lastError = kErrorInvalidHandle; return Transfer::Failed;
    // The box sent more than was asked for.
    case LIBUSB_ERROR_OVERFLOW: lastError = kErrorMoreData; return Transfer::Failed;
    // A transfer that started and broke off is reported with its code.
    case LIBUSB_ERROR_IO: lastError = kLibusbErrorBase + static_cast<std::uint32_t>(-rc); return Transfer::Error;
    // Other codes are made positive and added to the base: -3 becomes 0x10003, which ErrorName
    // turns back into a libusb name.
    default: lastError = kLibusbErrorBase + static_cast<std::uint32_t>(rc < 0 ? -rc : rc); return Transfer::Failed;
  }
}

std::u16string LibusbDriver::ErrorName(std::uint32_t code) const {
  switch (code) {
    case kErrorTimedOut: return Name(LIBUSB_ERROR_TIMEOUT);
    case kErrorInvalidHandle: return Name(LIBUSB_ERROR_NO_DEVICE);
    case kErrorMoreData: return Name(LIBUSB_ERROR_OVERFLOW);
    default:
      // Only base + 1 to base + 99 map back to a libusb name; any other code gives empty text.
      if (code <= kLibusbErrorBase || code > kLibusbErrorBase + 99) return {};
      return Name(-static_cast<int>(code - kLibusbErrorBase));
  }
}

std::u16string LibusbDriver::OpenProblemText(int rc) {
  switch (rc) {
    case LIBUSB_SUCCESS:
    case LIBUSB_ERROR_NO_DEVICE:
    // A device that is absent or gone produces no problem text.
    case LIBUSB_ERROR_NOT_FOUND: return {};
    case LIBUSB_ERROR_ACCESS: return kNoPermission;
    case LIBUSB_ERROR_BUSY: return kBusy;
    default: return calvex::Format(kOpenError, Name(rc));
  }
}

std::u16string LibusbDriver::BoxPath(int bus, const std::vector<int>& ports) {
  // Bus 1 with ports {2, 3} gives "usb#1-2.3".
  std::string path = "usb#" + std::to_string(bus) + "-";
  for (std::size_t i = 0; i < ports.size(); ++i) {
    if (i) path += '.';
    path += std::to_string(ports[i]);
  }
  return calvex::FromUtf8(path);
}

LibusbDriver::LibusbDriver() {
  initResult_ = libusb_init(&context_);
  // A null context_ marks libusb as unusable: OpenProblem then reports the init failure, and
  // Rescan marks the list as failed.
  if (initResult_ != 0) context_ = nullptr;
}

LibusbDriver::~LibusbDriver() {
  // Pipes and devices are dropped first so that their destructors call libusb while the context
  // still exists.
  pipes_.clear();
  devices_.clear();
  ReleaseBoxes();
  if (context_) libusb_exit(context_);
}

void LibusbDriver::ReleaseBoxes() {
  // Each box holds one reference, taken in Rescan.
  for (Box& b : boxes_) libusb_unref_device(b.device);
  boxes_.clear();
}

std::u16string LibusbDriver::OpenProblem() const {
  if (!context_) return calvex::Format(kNoLibusb, Name(initResult_));
  return OpenProblemText(openResult_);
}

void LibusbDriver::Rescan() {
  ReleaseBoxes();
  scanned_ = true;
  // An earlier open failure is forgotten, so it is not reported after a new scan.
  openResult_ = 0;
  libusb_device** list = nullptr;
  listFailed_ = !context_ || libusb_get_device_list(context_, &list) < 0;
  if (listFailed_) return;
  for (libusb_device** d = list; *d; ++d) {
    if (!IsBox(*d)) continue;
    std::uint8_t ports[8];
    // At most 8 port numbers are read; a negative count adds none.
    const int n = libusb_get_port_numbers(*d, ports, sizeof ports);
    Box box;
    box.order.push_back(libusb_get_bus_number(*d));
    box.order.insert(box.order.end(), ports, ports + std::max(n, 0));
    box.path = BoxPath(box.order[0], std::vector<int>(box.order.begin() + 1, box.order.end()));
    // The extra reference keeps the device alive after libusb_free_device_list(list, 1) drops the
    // list's own references.
    box.device = libusb_ref_device(*d);
    boxes_.push_back(std::move(box));
  }
  libusb_free_device_list(list, 1);
  // Vectors compare bus first and then ports in order, so a box keeps the same index while the
  // plug layout stays the same.
  std::sort(boxes_.begin(), boxes_.end(), [](const Box& a, const Box& b) { return a.order < b.order; });
  // A box that went away is let go; its open pipes keep it until they close.
  std::erase_if(devices_, [&](const auto& d) {
    return std::none_of(boxes_.begin(), boxes_.end(), [&](const Box& b) { return b.path == d.first; });
  });
}

CUsbDriver::InterfaceLookup LibusbDriver::Interface(int index, std::u16string& path, std::string& instanceId) {
  // The first lookup scans if nothing has scanned yet.
  if (!scanned_) Rescan();
  if (listFailed_) return InterfaceLookup::Unavailable;
  if (index < 0 || static_cast<std::size_t>(index) >= boxes_.size()) return InterfaceLookup::NoInterface;
  path = boxes_[index].path;
  instanceId = calvex::ToUtf8(calvex::Format(u"USB\\VID_%04X&PID_%04X\\%s", kVendor, kProduct, path));
  return InterfaceLookup::Found;
}

std::shared_ptr<LibusbDriver::OpenDevice> LibusbDriver::Open(const Box& box) {
  auto device = std::make_shared<OpenDevice>();
  // When the open fails, the handle is reset to null and the OpenDevice is discarded unclaimed.
  openResult_ = libusb_open(box.device, &device->handle);
  if (openResult_ != 0) {
    device->handle = nullptr;
    return nullptr;
  }
  libusb_config_descriptor* config = nullptr;
  openResult_ = libusb_get_active_config_descriptor(box.device, &config);
  if (openResult_ != 0) return nullptr;
  // Only the first alternate setting of the interface is examined, and the first bulk IN and the
  // first bulk OUT endpoint found are kept.
  if (config->bNumInterfaces > kInterfaceNumber && config->interface[kInterfaceNumber].num_altsetting > 0) {
    const libusb_interface_descriptor& alt = config->interface[kInterfaceNumber].altsetting[0];
    for (int e = 0; e < alt.bNumEndpoints; ++e) {
      const libusb_endpoint_descriptor& ep = alt.endpoint[e];
      if ((ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK) continue;
      unsigned char& slot = (ep.bEndpointAddress & LIBUSB_ENDPOINT_IN) ? device->in : device->out;
      if (slot == 0) slot = ep.bEndpointAddress;
    }
  }
  libusb_free_config_descriptor(config);
  if (device->in == 0 || device->out == 0) {
    openResult_ = LIBUSB_ERROR_NOT_SUPPORTED;
    return nullptr;
  }
  // Auto-detach lets the claim succeed when a kernel driver holds the interface.
  libusb_set_auto_detach_kernel_driver(device->handle, 1);
  openResult_ = libusb_claim_interface(device->handle, kInterfaceNumber);
  if (openResult_ != 0) return nullptr;
  device->claimed = true;
  // A reply left over from an earlier program is never taken for ours.
  Drain(*device, kOpenDrainMs);
  return device;
}

void LibusbDriver::Drain(OpenDevice& device, unsigned timeoutMs) {
  unsigned char scrap[512];
  int got = 0;
  // At most 16 reads of 512 bytes; the first error or time-out ends the drain.
  for (int i = 0; i < 16; ++i) {
    if (libusb_bulk_transfer(device.handle, device.in, scrap, sizeof scrap, &got, timeoutMs) != 0) return;
  }
}

CUsbDriver::PipeHandle LibusbDriver::OpenPipe(const std::u16string& pipePath, int direction) {
  const std::u16string suffix = direction == 1 ? u"\\1" : u"\\0";
  // A pipe path is the device path plus "\1" for reading or "\0" for writing, as in "usb#1-2\1".
  if (pipePath.size() < suffix.size() || !pipePath.ends_with(suffix)) return kInvalidPipe;
  const std::u16string devicePath = pipePath.substr(0, pipePath.size() - suffix.size());
  // operator[] inserts an empty entry, which is erased again below if the open fails.
  std::shared_ptr<OpenDevice>& device = devices_[devicePath];
  if (!device) {
    if (!scanned_) Rescan();
    const auto it = std::find_if(boxes_.begin(), boxes_.end(), [&](const Box& b) { return b.path == devicePath; });
    if (it == boxes_.end()) openResult_ = LIBUSB_ERROR_NO_DEVICE;
    if (it != boxes_.end()) device = Open(*it);
    if (!device) {
      devices_.erase(devicePath);
      // MapResult is called here only to set lastError_.
      MapResult(openResult_, lastError_);
      return kInvalidPipe;
    }
  }
  // Pipe handles only ever count up, so a closed handle is never reused.
  const PipeHandle pipe = nextPipe_++;
  pipes_[pipe] = Pipe{device, direction == 1 ? device->in : device->out};
  return pipe;
}

void LibusbDriver::ClosePipe(PipeHandle pipe) { pipes_.erase(pipe); }

CUsbDriver::Transfer LibusbDriver::Bulk(PipeHandle pipe, std::uint8_t* data, std::size_t length, std::size_t& done,
                                        unsigned timeoutMs) {
  using Clock = std::chrono::steady_clock;
  done = 0;
  const auto it = pipes_.find(pipe);
  if (it == pipes_.end()) return MapResult(LIBUSB_ERROR_NO_DEVICE, lastError_);
  OpenDevice& device = *it->second.device;
  const unsigned char endpoint = it->second.endpoint;
  const bool reply = (endpoint & LIBUSB_ENDPOINT_IN) != 0;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  const int size = static_cast<int>(std::min<std::size_t>(length, INT_MAX));
  int transferred = 0;
  int rc = 0;
  // The loop repeats only when an IN transfer succeeds with 0 bytes; each retry waits only for the
  // time left until the deadline.
  for (unsigned wait = timeoutMs;;) {
    rc = libusb_bulk_transfer(device.handle, endpoint, data, size, &transferred, wait);
    // A zero-length packet ahead of a reply carries nothing: wait on for the reply.
    if (rc != 0 || !reply || transferred != 0 || size == 0) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      rc = LIBUSB_ERROR_TIMEOUT;
      break;
    }
    wait = static_cast<unsigned>(left);
  }
  done = static_cast<std::size_t>(transferred);
  switch (rc) {
    case LIBUSB_ERROR_PIPE:
      // A halted endpoint stays halted until it is cleared; what the box
      // had queued behind the stall belongs to no request any more.
      libusb_clear_halt(device.handle, endpoint);
      Drain(device, kOpenDrainMs);
      break;
    case LIBUSB_ERROR_TIMEOUT:
      // A reply that comes in after the time-out is drained so that it is not taken for the next
      // request's reply.
      if (reply) Drain(device, kLateReplyMs);
      break;
    case LIBUSB_ERROR_NO_DEVICE:
      // The device of an unplugged box leaves devices_; pipes that are still open keep it until
      // they close.
      std::erase_if(devices_, [&](const auto& d) { return d.second.get() == &device; });
      break;
    default: break;
  }
  // An rc of 0, including after a clear-halt case of its own, maps to Done; other codes set
  // lastError_.
  return MapResult(rc, lastError_);
}

CUsbDriver::Transfer LibusbDriver::Write(PipeHandle pipe, const std::uint8_t* data, std::size_t length,
                                         std::size_t& written, unsigned timeoutMs) {
  // libusb takes one buffer type for both directions; an OUT transfer only reads it.
  return Bulk(pipe, const_cast<std::uint8_t*>(data), length, written, timeoutMs);
}

CUsbDriver::Transfer LibusbDriver::Read(PipeHandle pipe, std::uint8_t* data, std::size_t length, std::size_t& read,
                                        unsigned timeoutMs) {
  return Bulk(pipe, data, length, read, timeoutMs);
}
