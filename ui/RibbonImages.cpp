#include "ui/RibbonImages.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>

namespace {

// The picture of each image index, by role.
const char* const kArt[] = {
    wxART_QUIT,             // 0 exit
    wxART_HELP_SIDE_PANEL,  // 1 windows
    wxART_FILE_OPEN,        // 2 open
    wxART_NEW,              // 3
    wxART_FILE_SAVE,        // 4 save
    wxART_FILE_SAVE_AS,     // 5 save as
    wxART_DELETE,           // 6 erase
    wxART_PASTE,            // 7 fill
    wxART_LIST_VIEW,        // 8 checksum
    wxART_GO_DOWN,          // 9 read
    wxART_GO_UP,            // 10 write
    wxART_TICK_MARK,        // 11 verify
    wxART_GO_FORWARD,       // 12 buffer to pattern
    wxART_GO_BACK,          // 13 pattern to buffer
    wxART_HELP,             // 14 help
    wxART_NORMAL_FILE,      // 15
    wxART_HARDDISK,         // 16 save DUT as HEX
    wxART_WARNING,          // 17 software protection
    wxART_INFORMATION,      // 18 thermal sensor
    wxART_EXECUTABLE_FILE,  // 19 pin contact test
};

// A framed square, for indices without a picture and for themes that lack one.
wxBitmap Placeholder(int size, const wxColour& fill) {
  wxBitmap bitmap(size, size, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(wxBrush(fill));
  dc.DrawRectangle(2, 2, size - 4, size - 4);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

wxBitmap FromArt(const char* art, int size) {
  wxBitmap bitmap = wxArtProvider::GetBitmap(art, wxART_TOOLBAR, wxSize(size, size));
  if (!bitmap.IsOk()) return Placeholder(size, *wxLIGHT_GREY);
  if (bitmap.GetWidth() != size || bitmap.GetHeight() != size) {
    bitmap = wxBitmap(bitmap.ConvertToImage().Rescale(size, size, wxIMAGE_QUALITY_HIGH));
  }
  return bitmap;
}

}  // namespace

wxBitmap CRibbonImages::Image(int index, int count, int size) {
  if (index < 0 || index >= count) return Placeholder(size, *wxLIGHT_GREY);
  return FromArt(kArt[index], size);
}

wxBitmap CRibbonImages::AppButton() { return FromArt(wxART_FOLDER, kLargeSize); }
