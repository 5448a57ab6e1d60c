#include "box/LibusbDriver.h"

#include <libusb.h>

#include <algorithm>
#include <climits>

#include "app/text/Format.h"

struct LibusbDriver::OpenDevice {
  libusb_device_handle* handle = nullptr;
  unsigned char out = 0;
  unsigned char in = 0;
  ~OpenDevice() {
    libusb_release_interface(handle, kInterfaceNumber);
    libusb_close(handle);
  }
};

namespace {

// Error codes for libusb failures that have no code of the port's own: the
// libusb error number, made positive, above this base.
constexpr std::uint32_t kLibusbErrorBase = 0x10000;

std::string PortPath(libusb_device* device) {
  std::uint8_t ports[8];
  const int n = libusb_get_port_numbers(device, ports, sizeof ports);
  std::string path = std::to_string(libusb_get_bus_number(device)) + "-";
  for (int i = 0; i < n; ++i) {
    if (i) path += '.';
    path += std::to_string(ports[i]);
  }
  return path;
}

bool IsBox(libusb_device* device) {
  libusb_device_descriptor d;
  return libusb_get_device_descriptor(device, &d) == 0 && d.idVendor == LibusbDriver::kVendor &&
         d.idProduct == LibusbDriver::kProduct;
}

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
    default: lastError = kLibusbErrorBase + static_cast<std::uint32_t>(rc < 0 ? -rc : rc); return Transfer::Failed;
  }
}

LibusbDriver::LibusbDriver() {
  if (libusb_init(&context_) != 0) context_ = nullptr;
}

LibusbDriver::~LibusbDriver() {
  pipes_.clear();
  if (context_) libusb_exit(context_);
}

std::vector<std::pair<std::u16string, libusb_device*>> LibusbDriver::Boxes(libusb_device**& list) {
  std::vector<std::pair<std::u16string, libusb_device*>> boxes;
  list = nullptr;
  if (!context_ || libusb_get_device_list(context_, &list) < 0) return boxes;
  for (libusb_device** d = list; *d; ++d) {
    if (IsBox(*d)) boxes.emplace_back(calvex::FromUtf8("usb#" + PortPath(*d)), *d);
  }
  std::sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return boxes;
}

CUsbDriver::InterfaceLookup LibusbDriver::Interface(int index, std::u16string& path, std::string& instanceId) {
  libusb_device** list = nullptr;
  const auto boxes = Boxes(list);
  InterfaceLookup result = InterfaceLookup::Unavailable;
  if (list) {
    result = InterfaceLookup::NoInterface;
    if (index >= 0 && static_cast<std::size_t>(index) < boxes.size()) {
      path = boxes[index].first;
      instanceId = calvex::ToUtf8(calvex::Format(u"USB\\VID_%04X&PID_%04X\\%s", kVendor, kProduct, path));
      result = InterfaceLookup::Found;
    }
    libusb_free_device_list(list, 1);
  }
  return result;
}

CUsbDriver::PipeHandle LibusbDriver::OpenPipe(const std::u16string& pipePath, int direction) {
  const std::u16string suffix = direction == 1 ? u"\\1" : u"\\0";
  if (pipePath.size() < suffix.size() || !pipePath.ends_with(suffix)) return kInvalidPipe;
  const std::u16string devicePath = pipePath.substr(0, pipePath.size() - suffix.size());
  std::shared_ptr<OpenDevice> device = devices_[devicePath].lock();
  if (!device) {
    libusb_device** list = nullptr;
    const auto boxes = Boxes(list);
    const auto it = std::find_if(boxes.begin(), boxes.end(), [&](const auto& b) { return b.first == devicePath; });
    libusb_device_handle* handle = nullptr;
    int rc = it == boxes.end() ? LIBUSB_ERROR_NO_DEVICE : libusb_open(it->second, &handle);
    libusb_config_descriptor* config = nullptr;
    if (rc == 0) rc = libusb_get_active_config_descriptor(it->second, &config);
    if (list) libusb_free_device_list(list, 1);
    if (rc == 0) {
      device = std::make_shared<OpenDevice>();
      device->handle = handle;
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
      libusb_set_auto_detach_kernel_driver(handle, 1);
      rc = libusb_claim_interface(handle, kInterfaceNumber);
      if (rc != 0 || device->in == 0 || device->out == 0) device.reset();
    } else if (handle) {
      libusb_close(handle);
    }
    MapResult(rc, lastError_);
    if (!device) return kInvalidPipe;
    devices_[devicePath] = device;
  }
  const PipeHandle pipe = nextPipe_++;
  pipes_[pipe] = Pipe{device, direction == 1 ? device->in : device->out};
  return pipe;
}

void LibusbDriver::ClosePipe(PipeHandle pipe) { pipes_.erase(pipe); }

CUsbDriver::Transfer LibusbDriver::Bulk(PipeHandle pipe, std::uint8_t* data, std::size_t length, std::size_t& done,
                                        unsigned timeoutMs) {
  done = 0;
  const auto it = pipes_.find(pipe);
  if (it == pipes_.end()) return MapResult(LIBUSB_ERROR_NO_DEVICE, lastError_);
  int transferred = 0;
  const int rc =
      libusb_bulk_transfer(it->second.device->handle, it->second.endpoint, data,
                           static_cast<int>(std::min<std::size_t>(length, INT_MAX)), &transferred, timeoutMs);
  done = static_cast<std::size_t>(transferred);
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
