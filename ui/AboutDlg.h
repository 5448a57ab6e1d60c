#pragma once

#include <wx/dialog.h>

/// The about box: the application icon, fixed texts and an OK button.
class CAboutDlg : public wxDialog {
 public:
  static constexpr int kResource = 100;
  static constexpr int kVersionId = 1007;
  static constexpr int kFirmwareId = 1008;
  static constexpr char16_t kCaption[] = u"About Calvex";
  static constexpr char16_t kProduct[] = u"Calvex - USB";
  static constexpr char16_t kVersion[] = u"Version: 3.2.8 - Build 17791";
  static constexpr char16_t kFirmware[] = u"Firmware: 5.079";

  explicit CAboutDlg(wxWindow* parent);
};
