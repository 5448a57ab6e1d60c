#include "ui/grid/GridFocus.h"

#include <wx/aui/auibook.h>
#include <wx/aui/tabmdi.h>

#include "ui/grid/GridView.h"
#include "ui/grid/InPlaceEdit.h"
#include "ui/grid/MyGridCtrl.h"

namespace gridfocus {

CMyGridCtrl* ActiveGrid(wxAuiMDIParentFrame& frame) {
  wxAuiMDIChildFrame* child = frame.GetActiveChild();
  if (!child) return nullptr;
  for (wxWindow* window : child->GetChildren()) {
    if (auto* view = dynamic_cast<CGridView*>(window)) return view->Grid();
  }
  return nullptr;
}

void FocusActiveGrid(wxAuiMDIParentFrame& frame) {
  CMyGridCtrl* grid = ActiveGrid(frame);
  if (!grid) {
    // Without a document window the keyboard stays with the frame, whose
    // shortcuts then still work.
    if (!wxWindow::FindFocus() && frame.IsActive()) frame.SetFocus();
    return;
  }
  if (!grid->IsShownOnScreen()) return;
  const wxWindow* focus = wxWindow::FindFocus();
  if (focus == grid || (grid->Editor() && focus == grid->Editor())) return;
  grid->SetFocus();
}

void Follow(wxAuiMDIParentFrame& frame) {
  // GTK gives an activated window's keyboard back to the control that had it
  // last; the grid takes it after that.
  frame.Bind(wxEVT_ACTIVATE, [&frame](wxActivateEvent& event) {
    event.Skip();
    if (event.GetActive()) frame.CallAfter([&frame] { FocusActiveGrid(frame); });
  });
  // A click on a tab leaves the keyboard on the tab row.
  if (wxAuiNotebook* notebook = frame.GetNotebook()) {
    notebook->Bind(wxEVT_CHILD_FOCUS, [&frame](wxChildFocusEvent& event) {
      event.Skip();
      if (dynamic_cast<wxAuiTabCtrl*>(wxWindow::FindFocus())) frame.CallAfter([&frame] { FocusActiveGrid(frame); });
    });
  }
}

}  // namespace gridfocus
