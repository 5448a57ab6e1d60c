/*
 * Saves a window's captured client image as a PNG file and drives the wx event loop for tests.
 * PumpUntil checks a condition, then yields and sleeps 5 ms, until the condition holds or the time
 * limit passes. Pump is PumpUntil with a condition that never holds, so it always runs for the
 * full time. Settle runs three rounds of pending events and yields without sleeping.
 */
#include "Screenshot.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "CaptureClient.h"

bool SaveScreenshot(wxWindow* window, const wxString& path) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  const wxImage image = CaptureClient(window);
  return image.IsOk() && image.SaveFile(path, wxBITMAP_TYPE_PNG);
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
