/*
 * Builds the about box by hand from fixed places in dialog units, each converted to pixels through
 * the dialog's font, so the whole layout scales with that font. An icon, three texts of fixed size
 * and a default OK button are placed, and then the client area is sized.
 */
#include "ui/AboutDlg.h"

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>

#include "ui/AppIcon.h"
#include "ui/WxText.h"

namespace {

// Places in dialog units, as the dialog was laid out.
struct Place {
  int x, y, width, height;
};

constexpr Place kDialog{0, 0, 169, 66};
constexpr Place kIcon{2, 3, 20, 20};
constexpr Place kProductText{40, 10, 94, 8};
constexpr Place kVersionText{46, 25, 109, 8};
constexpr Place kFirmwareText{40, 34, 72, 8};
constexpr Place kOkButton{115, 48, 50, 14};

}  // namespace

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, kResource, ToWx(kCaption)) {
  // Dialog units follow the dialog's font, so a larger font gives larger places in the same
  // proportions.
  const auto at = [this](const Place& p) { return ConvertDialogToPixels(wxPoint(p.x, p.y)); };
  const auto size = [this](const Place& p) { return ConvertDialogToPixels(wxSize(p.width, p.height)); };
  const wxSize iconSize = size(kIcon);
  // The bitmap is drawn at the smaller side of the converted size, so it stays square even when
  // the two axes convert differently.
  new wxStaticBitmap(this, wxID_ANY, AppIconBitmap(std::min(iconSize.x, iconSize.y)), at(kIcon), iconSize);
  const auto text = [&](int id, const char16_t* label, const Place& p) {
    // wxST_NO_AUTORESIZE keeps each text at its place's size instead of fitting it to the label.
    auto* control = new wxStaticText(this, id, wxString(), at(p), size(p), wxST_NO_AUTORESIZE);
    // The texts show an ampersand as it is.
    control->SetLabelText(ToWx(label));
  };
  text(wxID_ANY, kProduct, kProductText);
  text(kVersionId, kVersion, kVersionText);
  text(kFirmwareId, kFirmware, kFirmwareText);
  auto* ok = new wxButton(this, wxID_OK, "OK", at(kOkButton), size(kOkButton));
  ok->SetDefault();
  // The client area is the converted 169 by 66 dialog units.
  SetClientSize(size(kDialog));
}
