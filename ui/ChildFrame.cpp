#include "ui/ChildFrame.h"

#include "ui/grid/GridFocus.h"

CChildFrame::CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title)
    : wxDocChildFrameAny(doc, view, parent, wxID_ANY, title) {
  // The document window is all view: the keyboard passes through to it.
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    for (wxWindow* child : GetChildren()) {
      if (child->IsShown()) {
        child->SetFocus();
        return;
      }
    }
  });
  // The keyboard was in this window: it goes to the grid of the window that
  // is active next, or to the frame.
  Bind(wxEVT_DESTROY, [this, parent](wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() == this) parent->CallAfter([parent] { gridfocus::FocusActiveGrid(*parent); });
  });
}

#ifdef __WXGTK__
// The tab is a plain child window that the framework builds as a frame; its
// realisation is a plain window's, without the top-level window's steps
// that GTK refuses on a child widget.
void CChildFrame::GTKHandleRealized() { wxWindow::GTKHandleRealized(); }
#endif
