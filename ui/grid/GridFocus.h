// The keyboard goes back to the active document window's grid whenever the
// person turns back to the documents: when the main window is activated
// again and when a document tab is clicked.
#pragma once

class CMyGridCtrl;
class wxAuiMDIParentFrame;

namespace gridfocus {

/// The grid of the frame's active document window, or none.
CMyGridCtrl* ActiveGrid(wxAuiMDIParentFrame& frame);
/// Gives the active grid the keyboard unless it, or its open editor, has it;
/// without a document window, an active frame whose keyboard went nowhere
/// takes it itself.
void FocusActiveGrid(wxAuiMDIParentFrame& frame);
/// From now on every activation of the frame and every click on one of its
/// document tabs ends with the keyboard on the active grid.
void Follow(wxAuiMDIParentFrame& frame);

}  // namespace gridfocus
