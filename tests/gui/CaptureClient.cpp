/*
 * Copies what a window's client area currently shows into an image by blitting from a client DC
 * into a memory bitmap.
 */
#include "CaptureClient.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

wxImage CaptureClient(wxWindow* window) {
  window->Update();
  const wxSize size = window->GetClientSize();
  if (size.x <= 0 || size.y <= 0) return wxImage();
  wxBitmap bitmap(size);
  {
    wxClientDC source(window);
    wxMemoryDC target(bitmap);
    target.Blit(0, 0, size.x, size.y, &source, 0, 0);
  }
  return bitmap.ConvertToImage();
}
