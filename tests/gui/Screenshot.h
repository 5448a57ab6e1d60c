// Test helpers for windows on the test display: a PNG of what a window shows,
// and running the event loop until something has happened.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

#include <functional>

/// Copies the window's client area into a PNG file; false when it can't.
bool SaveScreenshot(wxWindow* window, const wxString& path);

/// Runs pending events and paints until done() holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, int milliseconds = 3000);

/// Runs pending events and paints for a while.
void Pump(int milliseconds = 200);

/// Lets the display catch up (sizes, maps and focus changes) without waiting.
void Settle();
