/*
 * Keeps one toolbar per frame edge, made on first need as a hidden toolbar pane, and a list of
 * minimised panes with their window, edge and command. Minimize puts a button on the pane's edge
 * bar and hides the pane; Restore and Forget take buttons away; Fit after each change shows a bar
 * only while it holds tools. None of them calls the manager's Update, so the caller must lay the
 * frame out afterwards.
 */
#include "ui/PaneEdges.h"

#include <wx/artprov.h>

#include <algorithm>

namespace {

// One pane name per edge, built from the direction value.
wxString BarName(int direction) { return wxString::Format("MinimizedPanes%d", direction); }

// A pane docked nowhere in particular goes to the bottom edge.
int EdgeOf(const wxAuiPaneInfo& pane) {
  switch (pane.dock_direction) {
    case wxAUI_DOCK_TOP:
    case wxAUI_DOCK_RIGHT:
    case wxAUI_DOCK_BOTTOM:
    case wxAUI_DOCK_LEFT: return pane.dock_direction;
    // A centre-docked or other pane lands on the bottom bar.
    default: return wxAUI_DOCK_BOTTOM;
  }
}

}  // namespace

wxAuiToolBar* CPaneEdges::Bar(int direction) const {
  const auto found = bars_.find(direction);
  return found == bars_.end() ? nullptr : found->second;
}

wxAuiToolBar* CPaneEdges::MakeBar(int direction) {
  // An existing bar is reused, so each edge has at most one.
  if (wxAuiToolBar* bar = Bar(direction)) return bar;
  // Side bars stack their buttons vertically; top and bottom bars lay them out in a row with text.
  const bool upright = direction == wxAUI_DOCK_LEFT || direction == wxAUI_DOCK_RIGHT;
  auto* bar = new wxAuiToolBar(panes_.GetManagedWindow(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxAUI_TB_TEXT | (upright ? wxAUI_TB_VERTICAL : wxAUI_TB_HORZ_LAYOUT));
  // Between the ribbon and the panes, along the frame's edge.
  panes_.AddPane(bar, wxAuiPaneInfo()
                          .Name(BarName(direction))
                          .ToolbarPane()
                          .Direction(direction)
                          .Layer(1)
                          .Gripper(false)
                          .Floatable(false)
                          .Movable(false)
                          .DockFixed()
                          .Hide());
  bars_[direction] = bar;
  return bar;
}

void CPaneEdges::Fit(wxAuiToolBar* bar) {
  // Realize first, so GetBestSize accounts for the current tools.
  bar->Realize();
  wxAuiPaneInfo& pane = panes_.GetPane(bar);
  // Deleting the last button hides the bar's pane; adding the first shows it.
  pane.BestSize(bar->GetBestSize()).Show(bar->GetToolCount() > 0);
}

void CPaneEdges::Minimize(wxAuiPaneInfo& pane, int command) {
  // An invalid pane or one already minimised is ignored, so a pane never gets two buttons.
  if (!pane.IsOk() || IsMinimized(pane.window)) return;
  const int direction = EdgeOf(pane);
  wxAuiToolBar* bar = MakeBar(direction);
  // A pane without an icon gets a generic file icon.
  const wxBitmapBundle icon =
      pane.icon.IsOk() ? pane.icon : wxArtProvider::GetBitmapBundle(wxART_NORMAL_FILE, wxART_MENU);
  // The tool's id is the command, so clicking it sends that command.
  bar->AddTool(command, pane.caption, icon, pane.caption);
  Fit(bar);
  pane.Hide();
  minimized_.push_back({pane.window, direction, command});
}

bool CPaneEdges::Restore(wxWindow* window) {
  const auto found =
      std::find_if(minimized_.begin(), minimized_.end(), [window](const Entry& e) { return e.window == window; });
  if (found == minimized_.end()) return false;
  wxAuiToolBar* bar = Bar(found->direction);
  // The bar exists, since Minimize made it before recording the entry.
  bar->DeleteTool(found->command);
  Fit(bar);
  panes_.GetPane(window).Show();
  // Erased last, as the steps above still read the entry.
  minimized_.erase(found);
  return true;
}

bool CPaneEdges::IsMinimized(wxWindow* window) const {
  return std::any_of(minimized_.begin(), minimized_.end(), [window](const Entry& e) { return e.window == window; });
}

std::vector<wxString> CPaneEdges::Minimized() const {
  std::vector<wxString> names;
  for (const Entry& entry : minimized_) names.push_back(panes_.GetPane(entry.window).name);
  return names;
}

void CPaneEdges::Forget() {
  // Every button goes; Fit then hides each bar, and the panes stay hidden until the next layout
  // shows them.
  for (const Entry& entry : minimized_) Bar(entry.direction)->DeleteTool(entry.command);
  for (const auto& [direction, bar] : bars_) Fit(bar);
  minimized_.clear();
}
