/*
 * A modal list of the MDI frame's document windows with buttons to activate, save or close the
 * selected ones. Fill rebuilds the list box and windows_ together, so that row i of the list is
 * always windows_[i]; Selected relies on that to map chosen rows back to child frames. Closing
 * refills both, because closed windows leave the notebook.
 */
#include "ui/WindowsDialog.h"

#include <wx/button.h>
#include <wx/docview.h>
#include <wx/sizer.h>

#include "ui/WxText.h"

CWindowsDialog::CWindowsDialog(wxAuiMDIParentFrame* frame)
    : wxDialog(frame, wxID_ANY, ToWx(kTitle), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      frame_(frame) {
  list_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(320, 200), 0, nullptr, wxLB_EXTENDED);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  // Each button calls a member action through a pointer to member, so all three buttons share one
  // binding lambda.
  const auto addButton = [this, buttons](int id, const char* label, void (CWindowsDialog::*action)()) {
    auto* button = new wxButton(this, id, label);
    buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 4);
    button->Bind(wxEVT_BUTTON, [this, action](wxCommandEvent&) { (this->*action)(); });
  };
  addButton(wxID_ANY, "&Activate", &CWindowsDialog::ActivateSelected);
  addButton(wxID_ANY, "&Save", &CWindowsDialog::SaveSelected);
  addButton(wxID_ANY, "&Close Window(s)", &CWindowsDialog::CloseSelected);
  buttons->Add(new wxButton(this, wxID_OK), 0, wxEXPAND | wxTOP, 8);
  list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { ActivateSelected(); });

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(list_, 1, wxEXPAND | wxALL, 8);
  row->Add(buttons, 0, wxALL, 8);
  SetSizerAndFit(row);
  Fill();
}

void CWindowsDialog::Fill() {
  list_->Clear();
  windows_.clear();
  wxAuiNotebook* tabs = frame_->GetNotebook();
  if (!tabs) return;
  // Only notebook pages that are MDI child frames are listed; other pages are skipped and get no
  // row.
  for (std::size_t i = 0; i < tabs->GetPageCount(); ++i) {
    auto* child = dynamic_cast<wxAuiMDIChildFrame*>(tabs->GetPage(i));
    if (!child) continue;
    windows_.push_back(child);
    list_->Append(child->GetTitle());
    // The active child's row is preselected, so Activate or a double click with no other choice
    // keeps the current window.
    if (child == frame_->GetActiveChild()) list_->SetSelection(static_cast<int>(windows_.size() - 1));
  }
}

std::vector<wxAuiMDIChildFrame*> CWindowsDialog::Selected() const {
  wxArrayInt rows;
  list_->GetSelections(rows);
  std::vector<wxAuiMDIChildFrame*> selected;
  // Rows index windows_ directly; this holds only while the list has not changed since the last
  // Fill.
  for (int row : rows) selected.push_back(windows_[static_cast<std::size_t>(row)]);
  return selected;
}

void CWindowsDialog::ActivateSelected() {
  const std::vector<wxAuiMDIChildFrame*> selected = Selected();
  if (selected.empty()) return;
  selected.front()->Activate();
  // Only the first selected window is activated, since only one tab can be active; the dialog ends
  // only when it is shown modally.
  if (IsModal()) EndModal(wxID_OK);
}

void CWindowsDialog::SaveSelected() {
  for (wxAuiMDIChildFrame* child : Selected()) {
    if (auto* view = dynamic_cast<wxDocChildFrameAnyBase*>(child); view && view->GetDocument()) {
      // Windows without a document-view frame or without a document are skipped.
      view->GetDocument()->Save();
    }
  }
}

void CWindowsDialog::CloseSelected() {
  for (wxAuiMDIChildFrame* child : Selected()) child->Close();
  // Refills from the notebook afterwards, so windows that are still open keep their rows and
  // closed ones drop out.
  Fill();
}
