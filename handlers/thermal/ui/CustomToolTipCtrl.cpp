#include "CustomToolTipCtrl.h"

#include <wx/richtooltip.h>

#include "../WriteProtectionPanel.h"
#include "DialogText.h"

CCustomToolTipCtrl::CCustomToolTipCtrl(const thermal::Variant& chip) : chip_(chip), delay_(this) {
  Bind(wxEVT_TIMER, &CCustomToolTipCtrl::OnTimer, this);
}

CCustomToolTipCtrl::~CCustomToolTipCtrl() { delay_.Stop(); }

void CCustomToolTipCtrl::AddTool(wxWindow* tool, const wxString& title) {
  titles_[tool->GetId()] = title;
  tool->Bind(wxEVT_ENTER_WINDOW, &CCustomToolTipCtrl::OnEnter, this);
  tool->Bind(wxEVT_LEAVE_WINDOW, &CCustomToolTipCtrl::OnLeave, this);
}

void CCustomToolTipCtrl::Show(wxWindow* tool) {
  toolId_ = tool->GetId();
  description_ = thermalui::ToWx(CWriteProtectionPanel::TipDescription(chip_, toolId_));
  const auto title = titles_.find(toolId_);
  wxRichToolTip tip(title == titles_.end() ? wxString() : title->second, description_);
  tip.SetIcon(wxICON_INFORMATION);
  tip.SetTimeout(kShownMs);
  tip.ShowFor(tool);
}

void CCustomToolTipCtrl::OnEnter(wxMouseEvent& event) {
  resting_ = dynamic_cast<wxWindow*>(event.GetEventObject());
  delay_.StartOnce(kDelayMs);
  event.Skip();
}

void CCustomToolTipCtrl::OnLeave(wxMouseEvent& event) {
  delay_.Stop();
  resting_ = nullptr;
  event.Skip();
}

void CCustomToolTipCtrl::OnTimer(wxTimerEvent&) {
  if (resting_) Show(resting_);
}
