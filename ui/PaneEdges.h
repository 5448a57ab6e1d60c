// Panes minimised to the frame's edges. A minimised pane is hidden and
// leaves a button, with its icon and caption, on a bar along the edge it
// was docked at; the button sends the pane's command, whose owner brings the
// pane back with Restore().
#pragma once

#include <wx/aui/aui.h>

#include <map>
#include <vector>

class CPaneEdges {
 public:
  /// The manager must outlive this object; the bars are made in its frame.
  explicit CPaneEdges(wxAuiManager& panes) : panes_(panes) {}

  /// Hides the pane and puts its button on its edge; the button's command
  /// is `command`. Does not lay the frame out again.
  void Minimize(wxAuiPaneInfo& pane, int command);
  /// Shows the pane again and takes its button away; false when the pane
  /// was not minimised. Does not lay the frame out again.
  bool Restore(wxWindow* window);
  bool IsMinimized(wxWindow* window) const;
  /// The minimised panes' names, in minimising order.
  std::vector<wxString> Minimized() const;
  /// Takes every button away and leaves the panes as they are (a layout
  /// about to be loaded decides whether they are shown).
  void Forget();
  /// The bar along that edge (a wxAUI_DOCK_* direction), if one was made.
  wxAuiToolBar* Bar(int direction) const;

 private:
  struct Entry {
    wxWindow* window;
    int direction;
    int command;
  };
  wxAuiToolBar* MakeBar(int direction);
  /// The bar's pane shown exactly while it holds buttons.
  void Fit(wxAuiToolBar* bar);

  wxAuiManager& panes_;
  std::vector<Entry> minimized_;
  std::map<int, wxAuiToolBar*> bars_;
};
