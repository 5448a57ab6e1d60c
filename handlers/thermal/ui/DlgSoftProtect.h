// The software protection dialog: one button per protect command, enabled
// as the flags read from the chip allow, and "Exit". Pressing a button runs
// its command and reads the flags it may have changed again.
#pragma once

#include <wx/dialog.h>

#include "../WriteProtectionPanel.h"
#include "CustomToolTipCtrl.h"

class CDlgSoftProtect : public wxDialog {
 public:
  static constexpr char kTitle[] = "Software protection";

  /// The panel has read the flags already.
  CDlgSoftProtect(wxWindow* parent, CWriteProtectionPanel& panel, const thermal::Variant& chip);

 private:
  void OnCommandButton(wxCommandEvent& event);
  void UpdateButtons();

  CWriteProtectionPanel& panel_;
  thermal::Variant chip_;
  CCustomToolTipCtrl toolTip_;
  wxWindow* exit_ = nullptr;
};
