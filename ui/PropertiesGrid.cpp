#include "ui/PropertiesGrid.h"

#include <algorithm>

CPropertiesGrid::CPropertiesGrid(wxWindow* parent, wxWindowID id, const wxSize& size, long style)
    : wxPropertyGridManager(parent, id, wxDefaultPosition, size, style & ~wxPG_DESCRIPTION),
      wantsDescription_((style & wxPG_DESCRIPTION) != 0) {
  // Runs before the manager's own handler, which it calls when the size fits.
  Bind(wxEVT_SIZE, &CPropertiesGrid::OnSize, this);
}

int CPropertiesGrid::DescriptionHeight(int height, int lineHeight) {
  return std::clamp(height / 3, kLeastDescriptionLines * lineHeight, kDescriptionLines * lineHeight);
}

void CPropertiesGrid::OnSize(wxSizeEvent& event) {
  const wxSize size = GetClientSize();
  // Too narrow: the manager keeps its last layout until a usable size comes.
  if (size.x < kNarrowest) return;
  const int line = GetCharHeight();
  // The manager keeps the box's height from its first layout, which may
  // have been at any size; here it follows the window.
  if (HasFlag(wxPG_DESCRIPTION)) SetDescBoxHeight(DescriptionHeight(size.y, line), false);
  OnResize(event);
  // A window too short for the box and a row of the grid shows no box: its
  // texts would hang out of the window.
  const bool show = wantsDescription_ && size.y >= kRoomLines * line;
  if (show != HasFlag(wxPG_DESCRIPTION)) {
    SetWindowStyleFlag(GetWindowStyleFlag() ^ wxPG_DESCRIPTION);
    if (show) SetDescBoxHeight(DescriptionHeight(size.y, line), true);
  }
}
