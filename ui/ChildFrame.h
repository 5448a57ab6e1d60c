#pragma once

#include <wx/aui/aui.h>
#include <wx/docview.h>

/// The window of one view of one document: a tab of the main frame's
/// document area.
class CChildFrame : public wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame> {
 public:
  CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title);

#ifdef __WXGTK__
  void GTKHandleRealized() override;
#endif
};
