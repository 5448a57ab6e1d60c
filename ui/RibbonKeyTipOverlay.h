// The key tips on screen: one small borderless box per tip, over the element
// it stands for. The boxes never take the keyboard.
#pragma once

#include <wx/popupwin.h>

#include <vector>

class CRibbonKeyTipOverlay {
 public:
  /// A tip and the screen point its box is centred on.
  struct Tip {
    wxString text;
    wxPoint centre;
  };

  explicit CRibbonKeyTipOverlay(wxWindow* owner) : owner_(owner) {}
  ~CRibbonKeyTipOverlay();
  CRibbonKeyTipOverlay(const CRibbonKeyTipOverlay&) = delete;
  CRibbonKeyTipOverlay& operator=(const CRibbonKeyTipOverlay&) = delete;

  /// Shows these tips instead of the ones shown before.
  void Show(const std::vector<Tip>& tips);
  void Hide();
  /// The boxes on screen, in the order of the tips.
  const std::vector<wxPopupWindow*>& Boxes() const { return boxes_; }

 private:
  wxWindow* owner_;
  std::vector<wxPopupWindow*> boxes_;
};
