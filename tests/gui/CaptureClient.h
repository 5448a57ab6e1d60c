// What a window on the test display shows, as an image.
#pragma once

#include <wx/image.h>
#include <wx/window.h>

/// Copies the window's client area as it is painted now; an empty image when
/// the window has no area.
wxImage CaptureClient(wxWindow* window);
