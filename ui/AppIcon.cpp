/*
 * Turns the built-in PNG images into wx icons: every size into an icon bundle, or one bitmap at a
 * requested size taken from the smallest image that is at least that big.
 */
#include "ui/AppIcon.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include "ui/AppIconImages.h"

namespace {

wxImage Decode(const CAppIconImage& image) {
  // The PNG handler is added only once, the first time an image is decoded.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryInputStream stream(image.png, image.length);
  return wxImage(stream, wxBITMAP_TYPE_PNG);
}

}  // namespace

wxIconBundle AppIcons() {
  wxIconBundle icons;
  for (const CAppIconImage& image : AppIconImages()) {
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(Decode(image)));
    icons.AddIcon(icon);
  }
  return icons;
}

wxBitmap AppIconBitmap(int size) {
  const auto images = AppIconImages();
  // A size larger than every image falls back to the largest one, which is then scaled up; with
  // images of 16 and 32 pixels, 20 takes the 32 and scales it down.
  const CAppIconImage* chosen = &images.back();
  for (const CAppIconImage& image : images) {
    if (image.size >= size) {
      chosen = &image;
      break;
    }
  }
  wxImage decoded = Decode(*chosen);
  if (chosen->size != size) decoded.Rescale(size, size, wxIMAGE_QUALITY_HIGH);
  return wxBitmap(decoded);
}
