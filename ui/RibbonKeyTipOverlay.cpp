/*
 * Turns one level's elements into key tips through CRibbonKeyTips and keeps one popup box per
 * visible tip, rebuilding all boxes from scratch on every change. Start assigns the tips and
 * stores the placement callback. Type and Back narrow or widen what fits and redraw. Hide drops
 * the tips and the boxes together.
 */
#include "ui/RibbonKeyTipOverlay.h"

#include <wx/settings.h>
#include <wx/stattext.h>

#include "ui/WxText.h"

namespace {

constexpr int kMargin = 3;

}  // namespace

CRibbonKeyTipOverlay::~CRibbonKeyTipOverlay() { DestroyBoxes(); }

// The placement callback is kept and called on every Refresh, so it must stay valid while the tips
// are shown.
void CRibbonKeyTipOverlay::Start(const std::vector<Element>& elements, Place place) {
  std::vector<CRibbonKeyTips::Entry> entries;
  entries.reserve(elements.size());
  for (const Element& element : elements) entries.push_back({element.label, element.tip});
  tips_.Start(CRibbonKeyTips::Assign(entries));
  place_ = std::move(place);
  Refresh();
}

void CRibbonKeyTipOverlay::Hide() {
  tips_.Clear();
  place_ = nullptr;
  DestroyBoxes();
}

// Only upper-case letters and digits count, because key-down codes give letters in upper case.
bool CRibbonKeyTipOverlay::IsTipKey(int code) { return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'); }

// A pick returns without a redraw, since the caller then replaces or hides the level; a key that
// only narrows the tips rebuilds the boxes.
std::optional<std::size_t> CRibbonKeyTipOverlay::Type(int code) {
  const std::optional<std::size_t> picked = tips_.Type(static_cast<char16_t>(code));
  if (!picked) Refresh();
  return picked;
}

bool CRibbonKeyTipOverlay::Back() {
  if (!tips_.Back()) return false;
  Refresh();
  return true;
}

wxString CRibbonKeyTipOverlay::TextOf(std::size_t i) const {
  // The box holds its tip as its one label.
  wxString text;
  for (const wxWindow* child : boxes_[i]->GetChildren()) text = child->GetLabel();
  return text;
}

// Each box is the bold tip text plus kMargin on every side, centred on the point place_ gives.
// shown_ grows in step with boxes_, so box i maps back to its element.
void CRibbonKeyTipOverlay::Refresh() {
  DestroyBoxes();
  for (const CRibbonKeyTips::Shown& tip : tips_.Visible()) {
    const wxPoint centre = place_(tip.element);
    auto* box = new wxPopupWindow(owner_, wxBORDER_SIMPLE);
    box->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    auto* text = new wxStaticText(box, wxID_ANY, ToWx(tip.text));
    text->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    text->SetFont(text->GetFont().Bold());
    const wxSize size = text->GetBestSize() + wxSize(2 * kMargin, 2 * kMargin);
    text->SetPosition(wxPoint(kMargin, kMargin));
    box->SetSize(centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y);
    box->Show();
    boxes_.push_back(box);
    shown_.push_back(tip.element);
  }
}

// The popups are destroyed through wx. Both lists are emptied so that no destroyed box is reached
// again.
void CRibbonKeyTipOverlay::DestroyBoxes() {
  for (wxPopupWindow* box : boxes_) box->Destroy();
  boxes_.clear();
  shown_.clear();
}
