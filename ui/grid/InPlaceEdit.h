// Short-lived edit box laid over one grid cell. It owns itself: it reports the
// end of the edit once, then destroys itself.
#pragma once

#include <wx/textctrl.h>

#include <functional>
#include <string>

#include "ui/grid/HexGridModel.h"

/// What an editor reports when the edit ends: the cell, the text it opened
/// with, the final text and the key that ended it (replayed to the grid when
/// it moves the cursor).
struct InPlaceEditEnd {
  GridCell cell;
  std::u16string startText;
  std::u16string text;
  GridKey endKey = GridKey::Other;
  bool endCtrl = false;
};

class CInPlaceEdit : public wxTextCtrl {
 public:
  using EndHandler = std::function<void(const InPlaceEditEnd&)>;

  /// Control id of every in-place editor.
  static constexpr int kControlId = 8;

  /// rect has inclusive edges; the limit is the number of characters after
  /// which the edit moves on to the next cell.
  CInPlaceEdit(wxWindow* grid, const GridRect& rect, GridCell cell, const std::u16string& text, int limit,
               EndHandler onEnd);

  bool exitOnArrows = false;
  const std::u16string& StartText() const { return startText_; }
  GridCell Cell() const { return cell_; }

  /// Handles one typed character as the keyboard would.
  void TypeChar(char16_t c);
  /// Ends the edit: reports it and destroys the editor soon. Safe to repeat.
  void End();

 protected:
  virtual bool IsCharAllowed(char16_t c) const;

 private:
  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void Finish(GridKey key, bool ctrl);
  void GrowToText();

  std::u16string startText_;
  GridCell cell_;
  int limit_;
  EndHandler onEnd_;
  GridKey endKey_ = GridKey::Other;
  bool endCtrl_ = false;
  bool ended_ = false;
};
