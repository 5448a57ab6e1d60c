#pragma once

#include <wx/propgrid/property.h>

#include "app/commands/CheckBoxInput.h"

/// A grid item whose value is a boolean, drawn as a check box in front of its
/// name. It has no value text, no button and no in-place editor; the pane
/// forwards clicks, double clicks and the space key to it.
class CCheckBoxProp : public wxPGProperty {
 public:
  CCheckBoxProp(const wxString& label, const wxString& name, bool ticked, const wxString& description);

  bool Ticked() const;
  /// Where the box was last drawn, in the grid's unscrolled coordinates;
  /// empty until the item is first drawn.
  const checkbox::Rect& Box() const { return box_; }
  /// Remembers the box drawn for the name cell `cell`; the drawing calls it.
  void PlaceBox(const checkbox::Rect& cell) const { box_ = checkbox::BoxRect(cell); }

  /// Takes an input at `at` (unscrolled grid coordinates). When it flips the
  /// state, the item repaints and the grid tells its owner the value
  /// changed; returns whether it did.
  bool Input(checkbox::Input input, const wxPoint& at);

  const wxPGEditor* DoGetEditorClass() const override;
  wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
  wxPGCellRenderer* GetCellRenderer(int column) const override;

 private:
  mutable checkbox::Rect box_;
};
