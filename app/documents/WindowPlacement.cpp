/*
 * Saves the main window's rect, maximised flag, pane layout and minimised pane names to the
 * settings store, and reads them back. Load parses the saved rect strictly with ParseRect, then
 * passes it to Fit, which moves it onto the screen it overlaps most, shrinking it first if needed.
 * OverlapArea works in 64-bit arithmetic so that large coordinates and sizes cannot overflow while
 * it compares screens.
 */
#include "app/documents/WindowPlacement.h"

#include <algorithm>
#include <cstdint>

#include "app/text/Format.h"

using calvex::Format;

namespace {

constexpr char16_t kNameSeparator = u'|';

// Beyond any screen; a longer number is not a place this program wrote.
constexpr int kMaxDigits = 6;

/// "x,y,width,height" in decimal, nothing else around.
std::optional<CWindowPlacement::Rect> ParseRect(std::u16string_view text) {
  int values[4] = {};
  std::size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (at >= text.size() || text[at] != u',') return std::nullopt;
      ++at;
    }
    const bool negative = at < text.size() && text[at] == u'-';
    if (negative) ++at;
    const std::size_t first = at;
    std::int64_t value = 0;
    // At most kMaxDigits digits are read into one number, so the value stays far inside int range.
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9' && at - first < kMaxDigits)
      value = value * 10 + (text[at++] - u'0');
    // Rejects a missing number, such as "-" or ",,". It also rejects a seventh digit: "1234567"
    // stops after six digits with a digit still next, and fails.
    if (at == first || (at < text.size() && text[at] >= u'0' && text[at] <= u'9')) return std::nullopt;
    values[i] = static_cast<int>(negative ? -value : value);
  }
  if (at != text.size()) return std::nullopt;
  return CWindowPlacement::Rect{values[0], values[1], values[2], values[3]};
}

std::int64_t OverlapArea(const CWindowPlacement::Rect& a, const CWindowPlacement::Rect& b) {
  // Adding x and width in 64 bits avoids overflow; a negative width or height means the rects do
  // not overlap.
  const std::int64_t width = std::min<std::int64_t>(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const std::int64_t height = std::min<std::int64_t>(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

void CWindowPlacement::Save(CSettingsStore& store) const {
  if (rect) store.Write(kSection, kRectKey, Format(u"%d,%d,%d,%d", rect->x, rect->y, rect->width, rect->height));
  store.Write(kSection, kMaximizedKey, maximized ? u"1" : u"0");
  store.Write(kSection, kPanesKey, panes);
  std::u16string names;
  for (const std::u16string& name : minimized) {
    // Names are joined with "|", so {"Tools","Log"} is saved as "Tools|Log".
    if (!names.empty()) names += kNameSeparator;
    names += name;
  }
  store.Write(kSection, kMinimizedKey, names);
}

std::optional<CWindowPlacement> CWindowPlacement::Load(const CSettingsStore& store, const std::vector<Rect>& screens) {
  if (!store.HasSection(kSection)) return std::nullopt;
  CWindowPlacement placement;
  if (const std::optional<Rect> saved = ParseRect(store.Read(kSection, kRectKey, u"")))
    placement.rect = Fit(*saved, screens);
  placement.maximized = store.Read(kSection, kMaximizedKey, u"0") == u"1";
  placement.panes = store.Read(kSection, kPanesKey, u"");
  const std::u16string names = store.Read(kSection, kMinimizedKey, u"");
  for (std::size_t start = 0; start < names.size();) {
    const std::size_t end = std::min(names.find(kNameSeparator, start), names.size());
    // Empty pieces are skipped, so "A||B" and a trailing "|" still give only A and B.
    if (end > start) placement.minimized.push_back(names.substr(start, end - start));
    start = end + 1;
  }
  // Minimised names alone do not count as a saved placement.
  if (!placement.rect && !placement.maximized && placement.panes.empty()) return std::nullopt;
  return placement;
}

std::optional<CWindowPlacement::Rect> CWindowPlacement::Fit(const Rect& window, const std::vector<Rect>& screens) {
  if (window.width < kMinWidth || window.height < kMinHeight) return std::nullopt;
  const Rect* best = nullptr;
  std::int64_t bestArea = 0;
  for (const Rect& screen : screens) {
    const std::int64_t area = OverlapArea(window, screen);
    // The comparison is strict, so when two screens overlap equally the first one keeps the
    // window; a window overlapping no screen leaves best null.
    if (area > bestArea) {
      best = &screen;
      bestArea = area;
    }
  }
  if (!best) return std::nullopt;
  Rect fitted = window;
  fitted.width = std::min(window.width, best->width);
  fitted.height = std::min(window.height, best->height);
  // The clamp's bounds are always in order, because the fitted width is no wider than the screen.
  // Example: window {1800,100,800,600} on screen {0,0,1920,1080} keeps its size and moves to x
  // 1120, its rightmost fitting place.
  fitted.x = std::clamp(window.x, best->x, best->x + best->width - fitted.width);
  fitted.y = std::clamp(window.y, best->y, best->y + best->height - fitted.height);
  return fitted;
}
