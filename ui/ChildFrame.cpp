#include "ui/ChildFrame.h"

CChildFrame::CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title)
    : wxDocChildFrameAny(doc, view, parent, wxID_ANY, title) {}
