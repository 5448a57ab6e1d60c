// Builds ribbon categories, panels, elements and menus from the layout
// tables, and finds them again in a built ribbon.
#pragma once

#include <wx/menu.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/panel.h>

#include <span>
#include <string_view>
#include <vector>

#include "app/commands/RibbonLayout.h"
#include "ui/RibbonButtonBar.h"
#include "ui/RibbonCategory.h"

class CRibbonBuilder {
 public:
  /// A button that is not in the tables: a device function's.
  struct ExtraButton {
    std::size_t panel;
    int id;
    wxString text;
    int image;
    wxString help;
  };

  /// Appends the category with its panels and elements, and the extra
  /// buttons at the end of their panels, at most kButtonsPerPanel to a
  /// panel; the bar still needs Realize().
  static constexpr std::size_t kButtonsPerPanel = 8;
  static CRibbonCategory* AddCategory(wxRibbonBar* bar, const CRibbonLayout::Category& category,
                                      const std::vector<ExtraButton>& extra = {});

  static std::vector<wxRibbonPanel*> Panels(wxRibbonPage* page);
  /// The button bars of a panel in layout order.
  static std::vector<CRibbonButtonBar*> ButtonBars(wxRibbonPanel* panel);
  /// The category with that tag and its position, or none.
  static CRibbonCategory* FindCategory(wxRibbonBar* bar, int tag, std::size_t* position = nullptr);
  /// Enables or disables the button of that id wherever it sits in the page.
  static void EnableButton(wxRibbonPage* page, int id, bool enabled);

  /// Window ids stop short of most command ids, so a control carries its
  /// command id beside its window id. Both match below the stock ids.
  static int WindowIdOf(int command);
  /// The text is the element's in the tables, kept for its key tip.
  static void SetCommand(wxWindow* control, int command, std::u16string_view text = {});
  /// The command id of a control; 0 when it has none.
  static int CommandOf(wxWindow* control);
  /// The table text of a control's element; empty when it has none.
  static std::u16string_view TextOf(wxWindow* control);
  /// The control of a command among the window's descendants, or none.
  static wxWindow* FindControl(wxWindow* root, int command);

  /// Menu item ids stop short of most command ids too: a menu item stands
  /// for its command under an id of its own, which the frame turns back.
  static int MenuIdOf(int command);
  static int CommandOfMenuId(int id);
  static constexpr int kFirstMappedMenuId = 0x6000;
  static constexpr int kLastMappedMenuId = 0x7CFF;

  static wxMenu* MakeMenu(std::span<const CRibbonLayout::MenuItem> items);
  /// Appends the item of a command under its menu id, with the command's
  /// description as its help and, for an image of 0 or more, its small image.
  static void AppendItem(wxMenu* menu, std::u16string_view text, int command, int image);
  /// The text shown for an element: without its key tip and mnemonic.
  static wxString Label(std::u16string_view text);
  /// Tooltip title and description of a command; empty when it has none.
  static wxString Tooltip(int id);
};
