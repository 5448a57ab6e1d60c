// The hex grid: one buffer as an address column, sixteen words per row in
// hex, a separator and the same words as characters, edited in place.
#pragma once

#include <wx/font.h>

#include <functional>
#include <string>
#include <unordered_map>

#include "device/Observer.h"
#include "ui/grid/GridWndWCursor.h"
#include "ui/grid/HexGridModel.h"

class CBuffer;
class CInPlaceEdit;
struct InPlaceEditEnd;

class CMyGridCtrl : public CGridWndWCursor, public CObserver {
 public:
  explicit CMyGridCtrl(CBuffer& buffer);
  ~CMyGridCtrl() override;

  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

  void Relayout();
  std::u16string GetCellText(std::uint32_t row, std::uint32_t column) const { return model_.GetCellText(row, column); }
  bool IsDataCell(std::uint32_t row, std::uint32_t column) const { return model_.IsDataCell(row, column); }
  const CHexGridModel& Model() const { return model_; }
  CBuffer& Buffer() const { return buffer_; }

  void Update(CObservable* observable, int hint, void* data) override;
  // The window's own Update (paint now) stays reachable next to the observer's.
  using CGridWndWCursor::Update;

  int GetColumnWidth(std::uint32_t column) const override { return model_.GetColumnWidth(column); }
  int GetRowHeight(std::uint32_t row) const override { return model_.GetRowHeight(row); }

  /// Moves the cursor as the key does; false for keys the grid leaves alone.
  bool HandleKey(GridKey key, bool ctrl);
  /// Opens an editor on a data cell; startKey is the typed character, or
  /// CHexGridModel::kMouseStart.
  void OpenEditor(std::uint32_t row, std::uint32_t column, char16_t startKey);
  bool Editing() const { return editing_; }
  CInPlaceEdit* Editor() const { return editor_; }
  /// Takes the keyboard focus; an open edit ends and is committed first.
  void TakeFocus();

  /// What to do when the buffer becomes empty. By default the top-level
  /// window that holds the grid is asked to close, later.
  void SetCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }

  /// How a cell is painted: its fill (when it has one of its own) and its
  /// text colour.
  struct CellColours {
    bool filled;
    wxColour fill;
    wxColour text;
  };
  CellColours ColoursOf(std::uint32_t row, std::uint32_t column) const;

  wxColour cursorColor{15, 15, 255};
  wxColour diffColor{255, 0, 0};
  /// A differing word's text on the cursor's fill: a light red that reads
  /// on the dark blue as the plain red cannot.
  wxColour cursorDiffColor{255, 180, 180};

 protected:
  void OnBeginDraw(wxDC& dc, const GridRect& rect, const GridRect& clientRect) override;
  void OnEndDraw(wxDC& dc, const GridRect& rect, const GridRect& clientRect) override;
  void DrawCell(wxDC& dc, std::uint32_t row, std::uint32_t column, const GridRect& cellRect) override;
  void OnScrollWin(wxScrollWinEvent& event) override;
  void OnSize(wxSizeEvent& event) override;

 private:
  /// Texts whose extents are kept.
  static constexpr std::size_t kKnownExtents = 4096;

  void Measure();
  /// The extent of a cell's text in the grid's font, measured once per text.
  wxSize CellTextExtent(wxDC& dc, const std::u16string& text);
  void RequestClose();
  void CommitEdit(const InPlaceEditEnd& end);
  /// Writes the edited text's value to the word of the edited cell.
  void Store(const InPlaceEditEnd& end);
  bool HitCell(const wxPoint& point, GridCell& cell);
  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnLeftDClick(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);

  CBuffer& buffer_;
  CHexGridModel model_;
  wxFont gridFont_;
  wxFont oldFont_;
  std::unordered_map<std::u16string, wxSize> extents_;
  CInPlaceEdit* editor_ = nullptr;
  bool editing_ = false;
  bool clickOnCursor_ = false;
  wxSize lastSize_;
  std::function<void()> closeHandler_;
};
