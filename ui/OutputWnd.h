#pragma once

#include <wx/listbox.h>
#include <wx/panel.h>

/// The output pane: the program's single message log, one line a row.
class COutputWnd : public wxPanel {
public:
  static constexpr int kPaneId = 149;
  static constexpr int kListId = 1;

  explicit COutputWnd(wxWindow* parent);

  /// Adds the line at the end and selects it, which scrolls it into view.
  void AppendLine(const wxString& line);
  wxListBox* List() const { return list_; }

private:
  wxListBox* list_;
};
