// The key tips on screen: one small borderless box per tip, over the element
// it stands for, narrowed by the letters typed so far. The boxes never take
// the keyboard.
#pragma once

#include <wx/popupwin.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands/RibbonKeyTips.h"

class CRibbonKeyTipOverlay {
 public:
  /// An element offered at one level: the text it shows and the tip the
  /// ribbon's tables give it, if any.
  struct Element {
    std::u16string label;
    std::u16string_view tip;
  };
  /// The screen point the tip of an element is centred on.
  using Place = std::function<wxPoint(std::size_t element)>;

  explicit CRibbonKeyTipOverlay(wxWindow* owner) : owner_(owner) {}
  ~CRibbonKeyTipOverlay();
  CRibbonKeyTipOverlay(const CRibbonKeyTipOverlay&) = delete;
  CRibbonKeyTipOverlay& operator=(const CRibbonKeyTipOverlay&) = delete;

  /// Shows the tips of a level instead of the ones shown before; element i
  /// is elements[i].
  void Start(const std::vector<Element>& elements, Place place);
  /// Nothing shown any more.
  void Hide();
  bool Active() const { return tips_.Active(); }

  /// Whether a key can be part of a tip.
  static bool IsTipKey(int code);
  /// A tip key typed: the element it picks; otherwise the tips that still
  /// fit are shown.
  std::optional<std::size_t> Type(int code);
  /// Escape: steps back and shows the tips again; false when there was
  /// nothing to step back from.
  bool Back();
  /// Shows again the tips that fit what was typed.
  void Refresh();

  /// The boxes on screen, in the order of the tips.
  const std::vector<wxPopupWindow*>& Boxes() const { return boxes_; }
  /// The element box i stands for and the tip it shows.
  std::size_t ElementOf(std::size_t i) const { return shown_[i]; }
  wxString TextOf(std::size_t i) const;

 private:
  void DestroyBoxes();

  wxWindow* owner_;
  CRibbonKeyTips tips_;
  Place place_;
  std::vector<wxPopupWindow*> boxes_;
  /// Which element each box stands for.
  std::vector<std::size_t> shown_;
};
