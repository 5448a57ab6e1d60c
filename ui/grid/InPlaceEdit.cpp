/*
 * An edit box over one grid cell that handles its own keys. Arrow and page keys can end the edit,
 * and typed characters go through TypeChar, which applies the filter and the limit. Every way out
 * leads to End, which reports the result once through the handler and defers the editor's
 * destruction.
 */
#include "ui/grid/InPlaceEdit.h"

#include <algorithm>

#include "ui/WxText.h"

namespace {

GridKey ArrowOrPage(int code) {
  switch (code) {
    case WXK_PAGEUP: return GridKey::PageUp;
    case WXK_PAGEDOWN: return GridKey::PageDown;
    case WXK_LEFT: return GridKey::Left;
    case WXK_UP: return GridKey::Up;
    case WXK_RIGHT: return GridKey::Right;
    case WXK_DOWN: return GridKey::Down;
    default: return GridKey::Other;
  }
}

}  // namespace

CInPlaceEdit::CInPlaceEdit(wxWindow* grid, const GridRect& rect, GridCell cell, const std::u16string& text, int limit,
                           EndHandler onEnd)
    : startText_(text), cell_(cell), limit_(limit), onEnd_(std::move(onEnd)) {
  // rect has inclusive edges, hence the + 1: left 10 and right 49 give a width of 40.
  Create(grid, kControlId, ToWx(text), wxPoint(rect.left, rect.top),
         wxSize(rect.right - rect.left + 1, rect.bottom - rect.top + 1),
         wxBORDER_SIMPLE | wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB | wxWANTS_CHARS);
  SetFont(grid->GetFont());
  Bind(wxEVT_KEY_DOWN, &CInPlaceEdit::OnKeyDown, this);
  Bind(wxEVT_CHAR, &CInPlaceEdit::OnChar, this);
  Bind(wxEVT_KILL_FOCUS, &CInPlaceEdit::OnKillFocus, this);
}

bool CInPlaceEdit::IsCharAllowed(char16_t) const { return true; }

void CInPlaceEdit::OnKeyDown(wxKeyEvent& event) {
  const GridKey key = ArrowOrPage(event.GetKeyCode());
  // Arrows leave the editor when exitOnArrows is set or Ctrl is held; otherwise they move the
  // caret.
  if (key != GridKey::Other && (exitOnArrows || event.ControlDown())) {
    Finish(key, event.ControlDown());
    return;
  }
  event.Skip();
}

void CInPlaceEdit::OnChar(wxKeyEvent& event) {
  // A character typed with Alt (a menu or key-tip key) is swallowed.
  if (event.AltDown()) return;
  const int code = event.GetKeyCode();
  if (code == WXK_TAB || code == WXK_RETURN || code == WXK_NUMPAD_ENTER || code == WXK_ESCAPE || code == WXK_BACK ||
      (code >= 0x20 && code != WXK_DELETE && code < WXK_START)) {
    // Numpad Enter is turned into a carriage return, so it ends the edit like Return.
    TypeChar(code == WXK_NUMPAD_ENTER ? u'\r' : static_cast<char16_t>(event.GetUnicodeKey()));
    return;
  }
  event.Skip();
}

void CInPlaceEdit::TypeChar(char16_t c) {
  if (ended_) return;
  if (c == u'\t' || c == u'\r') {
    Finish(c == u'\t' ? GridKey::Tab : GridKey::Enter, false);
    return;
  }
  if (c == 0x1B) {
    ChangeValue(ToWx(startText_));
    Finish(GridKey::Escape, false);
    return;
  }
  if (!IsCharAllowed(c)) return;
  long from = 0;
  long to = 0;
  GetSelection(&from, &to);
  if (c == u'\b') {
    // Backspace with no selection deletes the character before the caret, and does nothing at
    // position 0.
    if (from == to && from > 0) --from;
    Remove(from, to);
    return;
  }
  const long length = GetLastPosition();
  // The length after the selection is replaced by one character must stay within the limit. With a
  // limit of 2 and all of "AB" selected, 2 - 2 + 1 = 1 is accepted.
  if (length - (to - from) + 1 > limit_) return;
  WriteText(ToWx(std::u16string(1, c)));
  GrowToText();
  // Reaching the limit ends the edit as if Right were pressed, so the cursor moves on.
  if (GetLastPosition() >= limit_) Finish(GridKey::Right, false);
}

void CInPlaceEdit::GrowToText() {
  const int textWidth = GetTextExtent(GetValue()).x;
  const wxRect r = GetRect();
  if (textWidth <= r.width) return;
  const int limitWidth = GetParent()->GetClientSize().x - r.x;
  // The box only widens, and never past the right edge of the parent's client area.
  SetSize(r.x, r.y, std::max(r.width, std::min(textWidth, limitWidth)), r.height);
}

void CInPlaceEdit::Finish(GridKey key, bool ctrl) {
  endKey_ = key;
  endCtrl_ = ctrl;
  wxWindow* grid = GetParent();
  // The parent is fetched before End, because End hides the editor and schedules its destruction.
  End();
  grid->SetFocus();
}

void CInPlaceEdit::OnKillFocus(wxFocusEvent& event) {
  event.Skip();
  End();
}

void CInPlaceEdit::End() {
  if (ended_) return;
  ended_ = true;
  Hide();
  // Destroy runs later through CallAfter, so the editor outlives the event handler that called
  // End.
  CallAfter([this] { Destroy(); });
  // ended_ is already set, so a second End, such as one from the focus loss the report causes,
  // returns at once.
  onEnd_({cell_, startText_, FromWx(GetValue()), endKey_, endCtrl_});
}
