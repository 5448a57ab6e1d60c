/*
 * Shows a delayed tooltip for each registered tool. Entering a tool hides any tip and starts a
 * one-shot timer. If the mouse still rests on the tool when the timer fires, the tip window shows
 * the tool's title over the panel's description for its id, and the same timer is armed again to
 * take the tip down. Leaving the tool, pressing any mouse button or pressing a key hides the tip
 * and stops the timer, and Skip then passes the event on to the tool.
 */
#include "CustomToolTipCtrl.h"

#include <wx/toplevel.h>

#include "../WriteProtectionPanel.h"
#include "DialogText.h"
#include "TipWindow.h"

CCustomToolTipCtrl::CCustomToolTipCtrl(const thermal::Variant& chip) : chip_(chip), delay_(this) {
  Bind(wxEVT_TIMER, &CCustomToolTipCtrl::OnTimer, this);
}

CCustomToolTipCtrl::~CCustomToolTipCtrl() { delay_.Stop(); }

void CCustomToolTipCtrl::AddTool(wxWindow* tool, const wxString& title) {
  titles_[tool->GetId()] = title;
  tool->Bind(wxEVT_ENTER_WINDOW, &CCustomToolTipCtrl::OnEnter, this);
  tool->Bind(wxEVT_LEAVE_WINDOW, &CCustomToolTipCtrl::OnLeave, this);
  for (const auto& type :
       {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP}) {
    tool->Bind(type, &CCustomToolTipCtrl::OnButton, this);
  }
  tool->Bind(wxEVT_KEY_DOWN, &CCustomToolTipCtrl::OnKey, this);
}

void CCustomToolTipCtrl::Show(wxWindow* tool) {
  const int toolId = tool->GetId();
  const auto title = titles_.find(toolId);
  // The tip window is made only when the first tip shows. Its parent is the tool's top-level
  // window, and nothing in this class deletes it.
  if (!tip_) tip_ = new CTipWindow(wxGetTopLevelParent(tool));
  // A tool added without a title gets an empty title. Its description still comes from the panel,
  // looked up by the tool's id.
  tip_->ShowFor(tool, title == titles_.end() ? wxString() : title->second,
                thermalui::ToWx(CWriteProtectionPanel::TipDescription(chip_, toolId)));
}

void CCustomToolTipCtrl::Hide() {
  delay_.Stop();
  if (tip_ && tip_->IsShown()) tip_->Hide();
}

void CCustomToolTipCtrl::OnEnter(wxMouseEvent& event) {
  Hide();
  // The event object is the tool the handler was bound to in AddTool. Keeping it lets the timer
  // show that tool's tip later.
  resting_ = dynamic_cast<wxWindow*>(event.GetEventObject());
  delay_.StartOnce(kDelayMs);
  event.Skip();
}

void CCustomToolTipCtrl::OnLeave(wxMouseEvent& event) {
  Hide();
  resting_ = nullptr;
  event.Skip();
}

void CCustomToolTipCtrl::OnButton(wxMouseEvent& event) {
  Hide();
  event.Skip();
}

void CCustomToolTipCtrl::OnKey(wxKeyEvent& event) {
  Hide();
  event.Skip();
}

// One timer serves both phases. If the tip is up, this tick ends the kShownMs period and hides the
// tip. Otherwise it ends the kDelayMs rest, and the tip of the tool still rested on is shown.
void CCustomToolTipCtrl::OnTimer(wxTimerEvent&) {
  if (tip_ && tip_->IsShown()) {
    tip_->Hide();
  } else if (resting_) {
    Show(resting_);
    delay_.StartOnce(kShownMs);
  }
}
