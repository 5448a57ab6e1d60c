#pragma once

#include <wx/panel.h>

/// The properties pane: the open device's properties, grouped, in a property grid.
class CPropertiesWnd : public wxPanel {
public:
  explicit CPropertiesWnd(wxWindow* parent);
};
