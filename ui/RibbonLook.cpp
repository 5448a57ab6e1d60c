/*
 * Gives the windows of a ribbon bar a font and colours of their own, so that their look no longer
 * has to be asked of the theme. Fix walks up from the window to its bar, sets the bar's own look
 * from the theme once, then copies the bar's look onto the window.
 */
#include "ui/RibbonLook.h"

#include <wx/ribbon/bar.h>

namespace {

wxRibbonBar* BarOf(wxWindow* window) {
  for (wxWindow* w = window; w; w = w->GetParent()) {
    if (auto* bar = dynamic_cast<wxRibbonBar*>(w)) return bar;
  }
  return nullptr;
}

void Take(wxWindow* window, const wxFont& font, const wxColour& text, const wxColour& background) {
  // The own variants: the native controls a panel hosts keep their own look.
  window->SetOwnFont(font);
  window->SetOwnForegroundColour(text);
  window->SetOwnBackgroundColour(background);
}

}  // namespace

void CRibbonLook::Fix(wxWindow* window) {
  wxRibbonBar* bar = BarOf(window);
  if (!bar) return;
  // A bar whose background colour is already its own has been fixed before, so later calls skip
  // the theme query and only copy the bar's look.
  if (!bar->UseBackgroundColour()) {
    const wxVisualAttributes look = bar->GetDefaultAttributes();
    Take(bar, look.font, look.colFg, look.colBg);
  }
  if (window != bar) Take(window, bar->GetFont(), bar->GetForegroundColour(), bar->GetBackgroundColour());
}
