#include "XDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>

namespace {

struct CloseDisplay {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
struct FreeData {
  void operator()(unsigned char* data) const { XFree(data); }
};

/// The property's bytes, empty when the window has none of that type.
std::string Property(Display* display, Window window, const char* name, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* raw = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type, &actualType, &format,
                         &count, &after, &raw) != Success)
    return {};
  const std::unique_ptr<unsigned char, FreeData> data(raw);
  if (!data || actualType != type) return {};
  // Xlib hands 32-bit items over as longs.
  const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format) / 8;
  return std::string(reinterpret_cast<const char*>(data.get()), count * unit);
}

}  // namespace

std::string XDesktop::ActiveWindowTitle() {
  const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
  if (!display) return {};
  const std::string active = Property(display.get(), DefaultRootWindow(display.get()), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  if (active.size() < sizeof(Window)) return {};
  Window window = None;
  active.copy(reinterpret_cast<char*>(&window), sizeof(Window));
  if (window == None) return {};
  return Property(display.get(), window, "_NET_WM_NAME", XInternAtom(display.get(), "UTF8_STRING", False));
}
