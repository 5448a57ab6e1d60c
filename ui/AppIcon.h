// The application icon for the main frame, the about box and the task bar.
#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

/// Every size the program carries.
wxIconBundle AppIcons();
/// The icon drawn at `size` pixels square, from the nearest larger image.
wxBitmap AppIconBitmap(int size);
