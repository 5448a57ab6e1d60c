/*
 * A hex editor control over a CBuffer. CHexGridModel supplies the layout, texts and cursor moves,
 * and this class draws the cells, routes keys and clicks and opens in-place editors. It observes
 * the buffer: a word change repaints two cells, and any other notice measures and lays out again,
 * or closes the window when the buffer has no words. An edit runs OpenEditor, then the editor,
 * then CommitEdit, then Store, then the buffer's Write, and the key that ended it is replayed
 * through HandleKey. editing_ and editor_ track the open editor, so focus changes, scrolling and
 * resizing can end it first.
 */
#include "ui/grid/MyGridCtrl.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

#include <stdexcept>

#include "device/Buffer.h"
#include "ui/WxText.h"
#include "ui/grid/GridColours.h"
#include "ui/grid/InPlaceEdit1Char.h"
#include "ui/grid/InPlaceEditHex.h"

namespace {

// Numpad navigation keys map like the main keys; anything else becomes Other, which HandleKey
// hands back to be skipped.
GridKey KeyOf(int code) {
  switch (code) {
    case WXK_TAB: return GridKey::Tab;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: return GridKey::Left;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: return GridKey::Right;
    case WXK_UP:
    case WXK_NUMPAD_UP: return GridKey::Up;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: return GridKey::Down;
    case WXK_HOME:
    case WXK_NUMPAD_HOME: return GridKey::Home;
    case WXK_END:
    case WXK_NUMPAD_END: return GridKey::End;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: return GridKey::PageUp;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: return GridKey::PageDown;
    default: return GridKey::Other;
  }
}

bool MovesCursor(GridKey key) { return key != GridKey::Enter && key != GridKey::Escape && key != GridKey::Other; }

}  // namespace

CMyGridCtrl::CMyGridCtrl(CBuffer& buffer) : buffer_(buffer), model_(buffer) {
  SetFixedColumnCount(1);
  SetFixedRowCount(1);
  Attach(*this, buffer_);
  // No window exists yet, so Relayout skips measuring and repainting; Create measures once the
  // window exists.
  Relayout();
}

CMyGridCtrl::~CMyGridCtrl() = default;

bool CMyGridCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  if (!CGridWndWCursor::Create(parent, id, pos, size)) return false;
  // A fixed-pitch font keeps all hex digits the same width.
  gridFont_ = wxFont(wxFontInfo(12).Family(wxFONTFAMILY_TELETYPE).FaceName("Courier"));
  // Child editors take the grid's font.
  SetFont(gridFont_);
  Bind(wxEVT_KEY_DOWN, &CMyGridCtrl::OnKeyDown, this);
  Bind(wxEVT_CHAR, &CMyGridCtrl::OnChar, this);
  Bind(wxEVT_LEFT_DOWN, &CMyGridCtrl::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CMyGridCtrl::OnLeftUp, this);
  Bind(wxEVT_LEFT_DCLICK, &CMyGridCtrl::OnLeftDClick, this);
  Bind(wxEVT_RIGHT_DOWN, &CMyGridCtrl::OnRightDown, this);
  Measure();
  Relayout();
  return true;
}

void CMyGridCtrl::Measure() {
  // Cached text extents belong to the old measurement and are dropped.
  extents_.clear();
  wxClientDC dc(this);
  dc.SetFont(gridFont_);
  model_.Measure([&dc](const std::u16string& text) {
    const wxSize size = dc.GetTextExtent(ToWx(text));
    return TextExtent{size.x, size.y};
  });
}

void CMyGridCtrl::Relayout() {
  // The sizes follow the word size and the address digits follow the size,
  // so both are measured again once there is a window to measure with.
  if (GetHandle()) Measure();
  // The fixed address column plus 33 gives 34 columns: 16 hex, the separator and 16 characters.
  SetColumnCount(FixedColumnCount() + 33);
  // The model's count includes its header row, which is replaced by the fixed rows.
  SetRowCount(model_.RowCount() - 1 + FixedRowCount());
  editing_ = false;
  if (GetHandle()) Refresh(false);
}

void CMyGridCtrl::Update(CObservable*, int hint, void* data) {
  // An open editor is ended before the change is shown.
  if (editing_) TakeFocus();
  if (hint == kHintWordChanged) {
    // data points to the 32-bit index of the changed word. Index 35 gives row 1 + 2 = 3 and offset
    // 3, so columns 4 and 21 are repainted.
    const auto index = static_cast<std::uint32_t>(*static_cast<const std::int32_t*>(data));
    const std::uint32_t row = FixedRowCount() + index / CHexGridModel::kWordsPerRow;
    const std::uint32_t offset = index % CHexGridModel::kWordsPerRow;
    InvalidateCell(row, CHexGridModel::kFirstHexColumn + offset);
    InvalidateCell(row, CHexGridModel::kFirstCharColumn + offset);
    return;
  }
  // A buffer with no word size or no words closes the view instead of being laid out.
  if (buffer_.WordSize() != 0 && buffer_.Size() != 0) {
    Relayout();
  } else {
    RequestClose();
  }
}

void CMyGridCtrl::RequestClose() {
  if (closeHandler_) {
    closeHandler_();
    return;
  }
  // Without a close handler, the top-level window is closed through CallAfter, after the current
  // notice returns.
  if (wxWindow* top = wxGetTopLevelParent(this)) top->CallAfter([top] { top->Close(); });
}

void CMyGridCtrl::OnBeginDraw(wxDC& dc, const GridRect& rect, const GridRect& clientRect) {
  CGridWndWCursor::OnBeginDraw(dc, rect, clientRect);
  // The caller's font is saved so OnEndDraw can restore it.
  oldFont_ = dc.GetFont();
  dc.SetFont(gridFont_);
}

void CMyGridCtrl::OnEndDraw(wxDC& dc, const GridRect&, const GridRect&) { dc.SetFont(oldFont_); }

CMyGridCtrl::CellColours CMyGridCtrl::ColoursOf(std::uint32_t row, std::uint32_t column) const {
  const bool cursor = row == CursorRow() && column == CursorColumn();
  // A flag of 1 draws the text in a diff colour.
  const bool differs = model_.IsDataCell(row, column) &&
                       buffer_.ReadFlag(static_cast<std::uint32_t>(CHexGridModel::WordIndex(row, column))) == 1;
  if (cursor) return {true, cursorColor, differs ? cursorDiffColor : gridcolours::TextOn(cursorColor)};
  if (!model_.IsDataAreaCell(row, column)) {
    // Headers, the address column, the separator and cells beyond the counts are filled with a
    // system colour.
    const wxColour fill = wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTIONTEXT);
    return {true, fill, gridcolours::TextOn(fill)};
  }
  return {false, backColor, differs ? diffColor : textColor};
}

void CMyGridCtrl::DrawCell(wxDC& dc, std::uint32_t row, std::uint32_t column, const GridRect& r) {
  const CellColours colours = ColoursOf(row, column);
  if (colours.filled) {
    const wxPen pen = dc.GetPen();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colours.fill));
    // The right and bottom edges are exclusive, so right - left is the width.
    dc.DrawRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(pen);
  }
  // Right and bottom edges only, so neighbouring cells share their lines.
  dc.DrawLine(r.right - 1, r.top, r.right - 1, r.bottom - 1);
  dc.DrawLine(r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1);
  if (column == CHexGridModel::kSeparatorColumn) return;
  const std::u16string text = model_.GetCellText(row, column);
  if (text.empty()) return;
  dc.SetTextBackground(backColor);
  dc.SetTextForeground(colours.text);
  const wxSize extent = CellTextExtent(dc, text);
  const wxString shown = ToWx(text);
  // Centred in the cell: left 10, right 50 and a text width of 24 give x = 18.
  const int x = (r.left + r.right - extent.x) / 2;
  const int y = (r.top + r.bottom - extent.y) / 2;
  // The device context's own DrawText measures the text once more to track
  // the area drawn on, which nothing here reads.
  if (wxGraphicsContext* context = dc.GetGraphicsContext())
    context->DrawText(shown, x, y);
  else
    dc.DrawText(shown, x, y);
  // The foreground goes back to textColor for the lines of the next cell.
  dc.SetTextForeground(textColor);
}

// Measuring text builds the toolkit's whole text layout every time, which
// costs more than drawing the cell; the grid shows few distinct texts.
wxSize CMyGridCtrl::CellTextExtent(wxDC& dc, const std::u16string& text) {
  if (const auto known = extents_.find(text); known != extents_.end()) return known->second;
  // Wide words scrolled through show many texts: the store starts again
  // rather than grow without bound.
  if (extents_.size() >= kKnownExtents) extents_.clear();
  // emplace returns the new entry, whose extent is handed back.
  return extents_.emplace(text, dc.GetTextExtent(ToWx(text))).first->second;
}

bool CMyGridCtrl::HandleKey(GridKey key, bool ctrl) {
  if (!MovesCursor(key)) return false;
  const GridRect client = ClientGridRect();
  // A snapshot of what is on screen, for the window-free Navigate.
  const GridView view{RowCount(), GetFirstScrolledRow(), GetFirstScrolledColumn(), GetFullyVisibleRows(client),
                      GetFullyVisibleColumns(client)};
  const GridCell cursor{CursorRow(), CursorColumn()};
  const GridCell next = CHexGridModel::Navigate(key, ctrl, cursor, view);
  if (next != cursor) SetCursorCell(next.row, next.column);
  // A navigation key counts as handled even when the cursor cannot move, so it is not passed on.
  return true;
}

void CMyGridCtrl::OnKeyDown(wxKeyEvent& event) {
  if (!HandleKey(KeyOf(event.GetKeyCode()), event.ControlDown())) event.Skip();
}

void CMyGridCtrl::OnChar(wxKeyEvent& event) {
  const wxChar c = event.GetUnicodeKey();
  const std::uint32_t row = CursorRow();
  const std::uint32_t column = CursorColumn();
  // Ctrl chords, Tab and cells without a word are passed on. Hex cells open only for hex digits,
  // while character cells open for any character.
  if (!event.ControlDown() && c != WXK_NONE && c != u'\t' && model_.IsDataCell(row, column)) {
    const auto ch = static_cast<char16_t>(c);
    if (CHexGridModel::InCharArea(column) || CHexGridModel::IsHexDigit(ch)) {
      OpenEditor(row, column, ch);
      return;
    }
  }
  event.Skip();
}

void CMyGridCtrl::OpenEditor(std::uint32_t row, std::uint32_t column, char16_t startKey) {
  if (!model_.IsDataCell(row, column)) return;
  GridRect rect;
  // A cell off screen is scrolled into view and measured again; if it still has no rectangle, no
  // editor opens.
  if (!GetCellRect(row, column, rect)) {
    EnsureRowVisible(row);
    EnsureColumnVisible(column);
    if (!GetCellRect(row, column, rect)) return;
  }
  editing_ = true;
  const bool hex = CHexGridModel::InHexArea(column);
  // The limit follows the word size; a 16-bit word in the hex area takes 4 digits.
  const int limit = CHexGridModel::CharLimit(hex, buffer_.WordSize());
  const std::u16string text = model_.GetCellText(row, column);
  auto onEnd = [this](const InPlaceEditEnd& end) { CommitEdit(end); };
  CInPlaceEdit* editor =
      hex ? static_cast<CInPlaceEdit*>(new CInPlaceEditHex(this, rect, {row, column}, text, limit, onEnd))
          : new CInPlaceEdit1Char(this, rect, {row, column}, text, limit, onEnd);
  editor_ = editor;
  editor->SetFocus();
  // Editors opened by the mouse keep the arrows for the caret, and editors opened by a key leave
  // on them.
  editor->exitOnArrows = startKey != CHexGridModel::kMouseStart;
  switch (CHexGridModel::StartAction(startKey)) {
    case EditStart::CaretAtEnd: editor->SetInsertionPointEnd(); break;
    case EditStart::DeleteLast:
      editor->SetInsertionPointEnd();
      // The Backspace that opened the editor removes the last character of the cell's text.
      editor->TypeChar(u'\b');
      break;
    case EditStart::SelectAll: editor->SelectAll(); break;
    case EditStart::Replace:
      editor->SelectAll();
      // The typed key replaces the selected text; '7' in a hex cell starts a new value of 7.
      editor->TypeChar(startKey);
      break;
  }
}

void CMyGridCtrl::CommitEdit(const InPlaceEditEnd& end) {
  editing_ = false;
  editor_ = nullptr;
  // After Escape the editor has put its start text back: nothing is stored and the cursor stays.
  if (end.endKey == GridKey::Escape) return;
  // Unchanged text leaves the word alone, so that its verify flag stays.
  if (end.text != end.startText) Store(end);
  // The key that ended the edit moves the cursor as if pressed on the grid, so Tab jumps to the
  // other area.
  if (MovesCursor(end.endKey)) HandleKey(end.endKey, end.endCtrl);
}

void CMyGridCtrl::Store(const InPlaceEditEnd& end) {
  const bool hex = CHexGridModel::InHexArea(end.cell.column);
  const std::uint32_t value = CHexGridModel::EditValue(hex, end.text, buffer_.WordSize());
  const std::uint64_t index = CHexGridModel::WordIndex(end.cell.row, end.cell.column);
  // Edited cells come from OpenEditor, which admits data cells only.
  if (index >= buffer_.Size()) throw std::invalid_argument("edited cell outside the buffer");
  // Write masks the value, clears the flag and tells every view of the buffer.
  buffer_.Write(static_cast<std::uint32_t>(index), value);
}

void CMyGridCtrl::TakeFocus() {
  // End reports at once through CommitEdit, which clears editor_ and editing_.
  if (editor_) editor_->End();
  // GTK cannot focus a window that is not on screen yet (size events come before that).
  if (IsShownOnScreen()) SetFocus();
}

bool CMyGridCtrl::HitCell(const wxPoint& point, GridCell& cell) {
  return HitTestRow(point.y, cell.row) && HitTestColumn(point.x, cell.column) &&
         model_.IsDataCell(cell.row, cell.column);
}

void CMyGridCtrl::OnLeftDown(wxMouseEvent& event) {
  TakeFocus();
  // Cleared first, so a press outside the data cells never opens an editor on release.
  clickOnCursor_ = false;
  GridCell cell;
  if (!HitCell(event.GetPosition(), cell)) return;
  // Only a press on the cell that is already the cursor opens the editor on release; any other
  // press just moves the cursor.
  clickOnCursor_ = cell == GridCell{CursorRow(), CursorColumn()};
  SetCursorCell(cell.row, cell.column);
}

void CMyGridCtrl::OnLeftUp(wxMouseEvent& event) {
  GridCell cell;
  if (clickOnCursor_ && HitCell(event.GetPosition(), cell))
    OpenEditor(cell.row, cell.column, CHexGridModel::kMouseStart);
}

void CMyGridCtrl::OnLeftDClick(wxMouseEvent& event) {
  GridCell cell;
  // A double-click whose first press moved the cursor opens the editor here, since that release
  // did not.
  if (!clickOnCursor_ && HitCell(event.GetPosition(), cell)) {
    OpenEditor(cell.row, cell.column, CHexGridModel::kMouseStart);
  }
}

void CMyGridCtrl::OnRightDown(wxMouseEvent& event) {
  // Skipping lets other handlers still see the right click.
  event.Skip();
  TakeFocus();
}

void CMyGridCtrl::OnScrollWin(wxScrollWinEvent& event) {
  // Scrolling while the focus is elsewhere, such as in an editor, ends the edit first.
  if (FindFocus() != this) TakeFocus();
  CGridWndWCursor::OnScrollWin(event);
}

void CMyGridCtrl::OnSize(wxSizeEvent& event) {
  // The framework repeats size events with an unchanged size (one follows
  // every new child window, such as an editor); only a real change ends an
  // open edit and brings the keyboard to the grid. The first changes arrive
  // while GTK is still mapping the frame, which cannot take the focus yet.
  const wxSize size = event.GetSize();
  if (size != lastSize_) {
    lastSize_ = size;
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
    // An open editor is always ended; otherwise the grid takes the focus only when its frame is
    // active.
    if (editor_ || (top && top->IsActive())) TakeFocus();
  }
  CGridWndWCursor::OnSize(event);
}
