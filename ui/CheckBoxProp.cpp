#include "ui/CheckBoxProp.h"

#include <wx/dc.h>
#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>
#include <wx/renderer.h>

namespace {

// Draws the name cell of a CCheckBoxProp: the box, then the name 1 pixel to
// its right, in the cell's own colours. The value cell stays empty.
class CheckBoxRenderer : public wxPGDefaultRenderer {
 public:
  bool Render(wxDC& dc, const wxRect& rect, const wxPropertyGrid* grid, wxPGProperty* property, int column, int item,
              int flags) const override {
    if (column != 0) return wxPGDefaultRenderer::Render(dc, rect, grid, property, column, item, flags);
    auto* prop = static_cast<CCheckBoxProp*>(property);
    wxString label;
    wxPGCell cell;
    prop->GetDisplayInfo(column, item, flags, &label, &cell);
    PreDrawCell(dc, rect, grid, cell, flags);

    prop->PlaceBox({rect.x, rect.y, rect.width, rect.height});
    const checkbox::Rect& box = prop->Box();
    int state = prop->Ticked() ? int(wxCONTROL_CHECKED) : 0;
    if (!prop->IsEnabled() || (flags & Disabled)) state |= wxCONTROL_DISABLED;
    wxRendererNative::Get().DrawCheckBox(const_cast<wxPropertyGrid*>(grid), dc,
                                         wxRect(box.x, box.y, box.width, box.height), state);
    const int textX = box.x + box.width + 1;
    dc.DrawText(label, textX, rect.y + (rect.height - dc.GetCharHeight()) / 2);

    PostDrawCell(dc, grid, cell, flags);
    return true;
  }
};

// The in-place editor of a CCheckBoxProp: none at all. Toggling goes through
// the pane's mouse and key handling, never through a control.
class NoEditor : public wxPGEditor {
 public:
  wxString GetName() const override { return "CalvexNoEditor"; }
  wxPGWindowList CreateControls(wxPropertyGrid*, wxPGProperty*, const wxPoint&, const wxSize&) const override {
    return wxPGWindowList(nullptr);
  }
  void UpdateControl(wxPGProperty*, wxWindow*) const override {}
  bool OnEvent(wxPropertyGrid*, wxPGProperty*, wxWindow*, wxEvent&) const override { return false; }
};

}  // namespace

CCheckBoxProp::CCheckBoxProp(const wxString& label, const wxString& name, bool ticked, const wxString& description)
    : wxPGProperty(label, name) {
  SetValue(wxVariant(ticked));
  SetHelpString(description);
}

bool CCheckBoxProp::Ticked() const { return GetValue().GetBool(); }

bool CCheckBoxProp::Input(checkbox::Input input, const wxPoint& at) {
  if (!checkbox::Toggles(input, IsEnabled(), box_.Contains(at.x, at.y))) return false;
  wxPropertyGrid* grid = GetGrid();
  if (!grid) return false;
  grid->ChangePropertyValue(this, wxVariant(!Ticked()));
  grid->RefreshProperty(this);
  return true;
}

const wxPGEditor* CCheckBoxProp::DoGetEditorClass() const {
  // The grid owns registered editors and frees them when the program ends.
  static const wxPGEditor* const editor = wxPropertyGrid::RegisterEditorClass(new NoEditor(), false);
  return editor;
}

wxString CCheckBoxProp::ValueToString(wxVariant&, int) const { return wxEmptyString; }

wxPGCellRenderer* CCheckBoxProp::GetCellRenderer(int) const {
  static CheckBoxRenderer renderer;
  return &renderer;
}
