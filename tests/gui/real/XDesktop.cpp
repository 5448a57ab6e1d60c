/*
 * Answers questions about the X desktop, opening a fresh connection to the default display for
 * each call and closing it through a unique_ptr deleter on every return. Window-manager facts come
 * from window properties. The root window's _NET_ACTIVE_WINDOW names the active window, whose
 * _NET_WM_NAME and _NET_WM_ICON Property then reads as raw bytes. Screen colours come from an
 * image of the root window, with each pixel split by the visual's masks and scaled to eight bits
 * per channel.
 */
#include "XDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace {

struct CloseDisplay {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
struct DestroyImage {
  void operator()(XImage* image) const { XDestroyImage(image); }
};
struct FreeData {
  void operator()(unsigned char* data) const { XFree(data); }
};

/// The 8-bit colour channel that mask selects in a pixel.
std::uint32_t Channel(unsigned long pixel, unsigned long mask) {
  // A zero mask would never end the shift search below, so it yields 0.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  // max is the channel's full value once shifted down. For a 16-bit mask 0xF800 the shift is 11
  // and max is 31, so a raw 31 scales to 31*255/31 = 255 and a raw 16 to 4080/31 = 131.
  const unsigned long max = mask >> shift;
  return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / max);
}

/// The property's bytes, empty when the window has none of that type.
std::string Property(Display* display, Window window, const char* name, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* raw = nullptr;
  // Asks for at most 1024 four-byte units from offset 0 and does not delete the property. A failed
  // call returns before raw is wrapped.
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type, &actualType, &format,
                         &count, &after, &raw) != Success)
    return {};
  const std::unique_ptr<unsigned char, FreeData> data(raw);
  // A missing property, or one of another type, yields no bytes.
  if (!data || actualType != type) return {};
  // Xlib hands 32-bit items over as longs.
  const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format) / 8;
  // Three 32-bit items on a 64-bit build keep 3*8 = 24 bytes.
  return std::string(reinterpret_cast<const char*>(data.get()), count * unit);
}

Window ActiveWindow(Display* display) {
  const std::string active = Property(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  // Fewer bytes than one Window, as when the property is absent, gives None.
  if (active.size() < sizeof(Window)) return None;
  Window window = None;
  active.copy(reinterpret_cast<char*>(&window), sizeof(Window));
  return window;
}

}  // namespace

std::string XDesktop::ActiveWindowTitle() {
  const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
  const Window window = display ? ActiveWindow(display.get()) : None;
  if (window == None) return {};
  return Property(display.get(), window, "_NET_WM_NAME", XInternAtom(display.get(), "UTF8_STRING", False));
}

// The icon property holds width, height and then the pixels of each size.
bool XDesktop::ActiveWindowHasIcon() {
  const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
  const Window window = display ? ActiveWindow(display.get()) : None;
  if (window == None) return false;
  // More than two longs means at least one pixel follows the width and height.
  return Property(display.get(), window, "_NET_WM_ICON", XA_CARDINAL).size() > 2 * sizeof(long);
}

std::vector<std::uint32_t> XDesktop::Pixels(int x, int y, int width, int height) {
  const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
  // A missing display or an empty rectangle returns no pixels before the server is asked.
  if (!display || width <= 0 || height <= 0) return {};
  const std::unique_ptr<XImage, DestroyImage> image(XGetImage(display.get(), DefaultRootWindow(display.get()), x, y,
                                                              static_cast<unsigned>(width),
                                                              static_cast<unsigned>(height), AllPlanes, ZPixmap));
  if (!image) return {};
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const unsigned long pixel = XGetPixel(image.get(), column, row);
      // Packs the scaled channels as 0xRRGGBB. The vector is row-major, so pixel (column, row)
      // sits at row*width + column.
      pixels.push_back(Channel(pixel, image->red_mask) << 16 | Channel(pixel, image->green_mask) << 8 |
                       Channel(pixel, image->blue_mask));
    }
  }
  return pixels;
}
