#include "ui/OutputWnd.h"

#include <wx/sizer.h>

COutputWnd::COutputWnd(wxWindow* parent) : wxPanel(parent, kPaneId) {
  list_ = new wxListBox(this, kListId, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                        wxLB_SINGLE | wxLB_HSCROLL | wxLB_NEEDED_SB);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(list_, 1, wxEXPAND | wxALL, 1);
  SetSizer(sizer);
}

void COutputWnd::AppendLine(const wxString& line) {
  const int row = list_->Append(line);
  list_->SetSelection(row);
  list_->EnsureVisible(row);
}
