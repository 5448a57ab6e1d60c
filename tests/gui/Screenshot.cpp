#include "Screenshot.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

bool SaveScreenshot(wxWindow* window, const wxString& path) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  window->Update();
  const wxSize size = window->GetClientSize();
  if (size.x <= 0 || size.y <= 0) return false;
  wxBitmap bitmap(size);
  wxClientDC source(window);
  wxMemoryDC target(bitmap);
  target.Blit(0, 0, size.x, size.y, &source, 0, 0);
  target.SelectObject(wxNullBitmap);
  return bitmap.SaveFile(path, wxBITMAP_TYPE_PNG);
}

bool PumpUntil(const std::function<bool()>& done, int milliseconds) {
  wxStopWatch watch;
  while (!done()) {
    if (watch.Time() > milliseconds) return false;
    wxYield();
    wxMilliSleep(5);
  }
  return true;
}

void Pump(int milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

void Settle() {
  for (int i = 0; i < 3; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
  }
}
