// The ribbon without the mouse. Pressing and releasing Alt alone shows a key
// tip on the application button, the quick access buttons, the category tabs
// and the help button; typing a tab's tip opens that category and shows the
// tips of its elements; typing an element's tip runs it (a button's command,
// a drop-down's menu, the keyboard into a field, a check box ticked or
// cleared). Escape steps back a level and then hides the tips; a click, any
// other key or Alt again hides them too.
#pragma once

#include <wx/eventfilter.h>
#include <wx/window.h>

#include <functional>
#include <vector>

// After the class it tracks is known.
#include <wx/weakref.h>

#include "ui/RibbonKeyTipOverlay.h"

class CRibbonBar;
class CRibbonButtonBar;

class CRibbonKeyboard : public wxEventFilter {
 public:
  struct Parts {
    wxWindow* frame;
    CRibbonBar* ribbon;
    wxWindow* appButton;
    /// The quick access buttons, in the order of their items.
    std::vector<wxWindow*> quickAccess;
    /// Drops the help button's menu down.
    std::function<void()> helpMenu;
    /// Whether a command is enabled now.
    std::function<bool(int)> enabled;
  };

  /// A tip on screen: the element's text, the tip and where it is.
  struct Tip {
    wxString label;
    wxString text;
    wxRect screen;
  };

  explicit CRibbonKeyboard(Parts parts);
  ~CRibbonKeyboard() override;
  CRibbonKeyboard(const CRibbonKeyboard&) = delete;
  CRibbonKeyboard& operator=(const CRibbonKeyboard&) = delete;

  int FilterEvent(wxEvent& event) override;

  /// The tips on screen now.
  std::vector<Tip> Tips() const;
  /// Hides the tips and gives the keyboard back to where it was.
  void Hide();

 private:
  /// An element that carries a tip at the level shown.
  struct Target {
    enum class Kind { AppButton, QuickAccess, Tab, Help, Button, Field };
    Kind kind;
    wxString label;
    std::u16string_view keyTip;
    /// Where its tip goes, on screen.
    wxRect screen;
    /// The button or control; the tab's page index for a tab.
    wxWindow* window = nullptr;
    int index = 0;
    int command = 0;
    bool dropDown = false;
  };

  /// The first level: application button, quick access, tabs, help.
  void ShowTop();
  std::vector<Target> TopTargets() const;
  std::vector<Target> PageTargets() const;
  void AddButtons(CRibbonButtonBar* bar, std::vector<Target>& targets) const;
  void ShowLevel(std::vector<Target> targets, bool page);
  /// The key went to the tips; false lets it through.
  bool Key(const wxKeyEvent& key);
  /// By value: picking hides the tips it came from.
  void Pick(Target target);
  void Run(const Target& target);
  void Activated(wxActivateEvent& event);
  /// Hides the tips, leaving the keyboard where it is.
  void Clear();

  Parts parts_;
  CRibbonKeyTipOverlay overlay_;
  std::vector<Target> targets_;
  /// The category's tips are shown, not the first level.
  bool onPage_ = false;
  /// Where the keyboard was before the tips took it.
  wxWeakRef<wxWindow> before_;
  /// Alt is down and nothing else happened since.
  bool altAlone_ = false;
};
