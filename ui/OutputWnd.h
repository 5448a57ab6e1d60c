#pragma once

#include <wx/panel.h>

#include "ui/OutputList.h"

/// The output pane: the program's single message log, one line a row.
class COutputWnd : public wxPanel {
 public:
  static constexpr int kPaneId = 149;
  static constexpr int kListId = 1;
  static constexpr char kCaption[] = "Output";

  explicit COutputWnd(wxWindow* parent);

  /// Adds the line at the end and selects it, which scrolls it into view.
  void AppendLine(const wxString& line);
  COutputList* List() const { return list_; }

 private:
  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnSetFocus(wxFocusEvent& event);

  COutputList* list_;
};
