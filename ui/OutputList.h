#pragma once

#include <wx/listbox.h>
#include <wx/menu.h>

#include <memory>
#include <string>
#include <vector>

class CClipboard;

/// The output pane's list: one log line a row, the newest selected, with a
/// context menu to copy, clear and hide.
class COutputList : public wxListBox {
 public:
  // The toolkit's own edit commands: menu ids must stay below 0x7FFF.
  static constexpr int kCopyId = wxID_COPY;
  static constexpr int kClearId = wxID_CLEAR;
  static constexpr int kHideId = 149;
  static constexpr char kCopyItem[] = "&Copy";
  static constexpr char kClearItem[] = "&Clear";
  static constexpr char kHideItem[] = "&Hide";

  COutputList(wxWindow* parent, wxWindowID id);
  ~COutputList() override;

  /// Adds the line at the end and selects it, which scrolls it into view.
  void AppendLine(const wxString& line);
  /// Every line, in order.
  std::vector<std::u16string> Lines() const;

  /// Measures every line with the list's font and takes the widest as the
  /// scrollable width; 0 for no lines. Only a resize of the pane calls it, so
  /// lines added later may be cut at the right until the next resize.
  void RecomputeExtent();
  int HorizontalExtent() const { return extent_; }

  /// The context menu: Copy, Clear, a separator, Hide.
  static std::unique_ptr<wxMenu> CreateMenu();
  /// Puts every line on the clipboard, each ended by CR LF, as the menu's
  /// Copy and the copy keys (Ctrl+C, Ctrl+Insert) do.
  void Copy();
  /// Replaces the system clipboard (tests); none restores it.
  void SetClipboard(CClipboard* clipboard) { clipboard_ = clipboard; }

 private:
  void OnContextMenu(wxContextMenuEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnCopy(wxCommandEvent& event);
  void OnClear(wxCommandEvent& event);
  void OnHide(wxCommandEvent& event);

  std::unique_ptr<CClipboard> system_;
  CClipboard* clipboard_ = nullptr;
  int extent_ = 0;
};
