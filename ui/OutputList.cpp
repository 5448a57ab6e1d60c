/*
 * A list box holding the output lines, with a context menu and copy keys whose commands come back
 * to the list's own handlers. Copy gathers Lines and hands them to outputcopy::CopyLines, on the
 * test clipboard when one is set, else on the system clipboard made at construction. Hide climbs
 * to the docked pane and hides it through the wxAuiManager.
 */
#include "ui/OutputList.h"

#include <wx/aui/framemanager.h>

#include <algorithm>

#include "app/commands/OutputCopy.h"
#include "ui/SystemClipboard.h"
#include "ui/WxText.h"

COutputList::COutputList(wxWindow* parent, wxWindowID id)
    : wxListBox(parent, id, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL | wxLB_NEEDED_SB),
      system_(std::make_unique<CSystemClipboard>()) {
  Bind(wxEVT_CONTEXT_MENU, &COutputList::OnContextMenu, this);
  Bind(wxEVT_MENU, &COutputList::OnCopy, this, kCopyId);
  Bind(wxEVT_MENU, &COutputList::OnClear, this, kClearId);
  Bind(wxEVT_MENU, &COutputList::OnHide, this, kHideId);
  Bind(wxEVT_KEY_DOWN, &COutputList::OnKeyDown, this);
}

COutputList::~COutputList() = default;

void COutputList::AppendLine(const wxString& line) {
  const int row = Append(line);
  SetSelection(row);
  EnsureVisible(row);
}

std::vector<std::u16string> COutputList::Lines() const {
  std::vector<std::u16string> lines;
  lines.reserve(GetCount());
  for (unsigned row = 0; row < GetCount(); ++row) lines.push_back(FromWx(GetString(row)));
  return lines;
}

void COutputList::RecomputeExtent() {
  int widest = 0;
  for (unsigned row = 0; row < GetCount(); ++row) widest = std::max(widest, GetTextExtent(GetString(row)).x);
  extent_ = widest;
}

std::unique_ptr<wxMenu> COutputList::CreateMenu() {
  auto menu = std::make_unique<wxMenu>();
  menu->Append(kCopyId, kCopyItem);
  menu->Append(kClearId, kClearItem);
  menu->AppendSeparator();
  menu->Append(kHideId, kHideItem);
  return menu;
}

void COutputList::OnContextMenu(wxContextMenuEvent&) {
  // The menu's commands come back to this list first.
  const std::unique_ptr<wxMenu> menu = CreateMenu();
  // PopupMenu returns only after the menu closes, so the menu can be freed at the end of this
  // scope.
  PopupMenu(menu.get());
  // Takes the keyboard focus back so the copy keys reach the list afterwards.
  SetFocus();
}

void COutputList::OnKeyDown(wxKeyEvent& event) {
  // The copy keys run the menu's Copy; the frame's own copy command would
  // not reach the list.
  const int key = event.GetKeyCode();
  // Ctrl alone is required; Ctrl+Shift+C, for one, passes on.
  if (event.GetModifiers() == wxMOD_CONTROL && (key == 'C' || key == WXK_INSERT)) {
    Copy();
    return;
  }
  // Other keys go on to the list's default handling.
  event.Skip();
}

void COutputList::OnCopy(wxCommandEvent&) { Copy(); }

void COutputList::Copy() { outputcopy::CopyLines(clipboard_ ? *clipboard_ : *system_, Lines()); }

void COutputList::OnClear(wxCommandEvent&) { Clear(); }

void COutputList::OnHide(wxCommandEvent&) {
  // A list outside any managed frame has no pane to hide.
  wxAuiManager* panes = wxAuiManager::GetManager(this);
  if (!panes) return;
  // The docked pane is the list's nearest ancestor the manager knows.
  for (wxWindow* w = GetParent(); w; w = w->GetParent()) {
    wxAuiPaneInfo& pane = panes->GetPane(w);
    // A window the manager does not manage yields an invalid pane info, so the walk goes on
    // upward.
    if (!pane.IsOk()) continue;
    // The focus moves to the frame first, so it does not stay inside a window about to be hidden.
    if (wxWindow* frame = panes->GetManagedWindow()) frame->SetFocus();
    pane.Hide();
    // Update applies the hidden state to the frame's layout.
    panes->Update();
    return;
  }
}
