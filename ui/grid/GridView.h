// A window that hosts one hex grid over a buffer and offers a context menu of
// buffer commands. The document views embed one of these.
#pragma once

#include <wx/window.h>

#include <span>

class CBuffer;
class CMyGridCtrl;

/// One context-menu entry; id 0 is a separator.
struct GridMenuItem {
  int id;
  const char16_t* text;
};

/// A context menu: its resource number, its popup's title and its entries.
struct GridMenu {
  int resource;
  const char16_t* title;
  std::span<const GridMenuItem> items;
};

class CGridView : public wxWindow {
 public:
  static constexpr int kGridId = 220;

  CGridView(CBuffer& buffer, const GridMenu& menu) : buffer_(buffer), menu_(menu) {}

  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
  /// Creates the grid over the whole client area.
  void InitialUpdate();
  /// Absent until the initial update.
  CMyGridCtrl* Grid() const { return grid_; }
  const GridMenu& Menu() const { return menu_; }
  /// Shows the context menu at a point in client coordinates.
  void ShowContextMenu(const wxPoint& point);

 private:
  void OnSize(wxSizeEvent& event);
  void OnFocus(wxFocusEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);

  CBuffer& buffer_;
  const GridMenu& menu_;
  CMyGridCtrl* grid_ = nullptr;
};
