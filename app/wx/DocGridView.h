#pragma once

#include <wx/docview.h>

/// One window of a document: a child frame of the main frame holding the
/// grid of the document's buffer. Closing the last window of a document
/// closes the document.
class CDocGridView : public wxView {
 public:
  bool OnCreate(wxDocument* doc, long flags) override;
  bool OnClose(bool deleteWindow) override;
  /// The grid window draws itself.
  void OnDraw(wxDC* dc) override;
};
