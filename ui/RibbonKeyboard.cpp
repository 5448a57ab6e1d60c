/*
 * Drives the ribbon's key tips from a global event filter. Pressing and releasing Alt with nothing
 * in between shows the top level built by TopTargets; while the overlay is active, typed keys go
 * to Key. A picked tab switches the category and shows PageTargets. Any other pick hides the tips
 * and runs the element later through CallAfter. targets_ holds the level on screen, and its
 * indices are the overlay's element numbers. onPage_ tells Escape whether to step up to the top
 * level or to hide, and before_ keeps the focus that Hide gives back.
 */
#include "ui/RibbonKeyboard.h"

#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include "app/commands/RibbonLayout.h"
#include "ui/RibbonBar.h"
#include "ui/RibbonBuilder.h"
#include "ui/RibbonButtonBar.h"
#include "ui/WxText.h"

namespace {

using Layout = CRibbonLayout;

// The quick access buttons are known by their position.
constexpr char16_t kQuickTips[][2] = {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"};
constexpr char16_t kHelpLabel[] = u"Help";

// Converts a rect in a window's client coordinates to screen coordinates, keeping its size.
wxRect OnScreen(const wxWindow* window, const wxRect& rect) {
  return wxRect(window->ClientToScreen(rect.GetPosition()), rect.GetSize());
}

// Alt is not listed, because FilterEvent handles it before Key is reached.
bool IsModifier(int code) {
  return code == WXK_SHIFT || code == WXK_CONTROL || code == WXK_RAW_CONTROL || code == WXK_WINDOWS_LEFT ||
         code == WXK_WINDOWS_RIGHT;
}

}  // namespace

// The filter sees events for every window in the application, so FilterEvent itself keeps only
// those under this frame.
CRibbonKeyboard::CRibbonKeyboard(Parts parts) : parts_(std::move(parts)), overlay_(parts_.frame) {
  wxEvtHandler::AddFilter(this);
  parts_.frame->Bind(wxEVT_ACTIVATE, &CRibbonKeyboard::Activated, this);
}

// Undoes both registrations from the constructor, so the filter is not called after this object is
// gone.
CRibbonKeyboard::~CRibbonKeyboard() {
  parts_.frame->Unbind(wxEVT_ACTIVATE, &CRibbonKeyboard::Activated, this);
  wxEvtHandler::RemoveFilter(this);
}

// Skip lets the frame's own activation handling run too. Losing activation hides the tips and
// restores focus.
void CRibbonKeyboard::Activated(wxActivateEvent& event) {
  event.Skip();
  if (!event.GetActive()) Hide();
}

// A mouse press anywhere cancels a pending lone Alt and hides the tips, but is never consumed.
int CRibbonKeyboard::FilterEvent(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN) {
    altAlone_ = false;
    if (overlay_.Active()) Hide();
    return Event_Skip;
  }
  if (type != wxEVT_CHAR_HOOK && type != wxEVT_KEY_DOWN && type != wxEVT_KEY_UP) return Event_Skip;
  auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
  // Keys from other top-level windows, such as dialogs, pass through untouched.
  if (!window || wxGetTopLevelParent(window) != parts_.frame) return Event_Skip;
  const auto& key = static_cast<const wxKeyEvent&>(event);
  if (type == wxEVT_KEY_UP) {
    // Only the release of an Alt pressed alone toggles the tips; for example, Alt+Tab clears
    // altAlone_ when Tab goes down.
    if (key.GetKeyCode() != WXK_ALT || !altAlone_) return Event_Skip;
    altAlone_ = false;
    if (overlay_.Active())
      Hide();
    else
      ShowTop();
    return Event_Processed;
  }
  // A key goes down: seen first as the frame's hook, then by the window
  // with the keyboard unless the hook took it.
  if (key.GetKeyCode() == WXK_ALT) {
    // Alt together with Ctrl or Shift is a chord and does not count as Alt alone.
    altAlone_ = !key.ControlDown() && !key.ShiftDown();
    return Event_Skip;
  }
  altAlone_ = false;
  if (!overlay_.Active()) return Event_Skip;
  return Key(key) ? Event_Processed : Event_Skip;
}

// Escape first undoes typed letters in the overlay; only when there is nothing to undo does it
// step from a category to the top level, or hide from the top level.
bool CRibbonKeyboard::Key(const wxKeyEvent& key) {
  const int code = key.GetKeyCode();
  if (code == WXK_ESCAPE) {
    if (overlay_.Back()) return true;
    if (onPage_)
      ShowTop();
    else
      Hide();
    return true;
  }
  // A bare modifier neither picks nor hides, so it reaches the focused window.
  if (IsModifier(code)) return false;
  // Any other key is given back after hiding the tips, so, for example, an arrow key still moves
  // in the control that has the keyboard.
  if (!CRibbonKeyTipOverlay::IsTipKey(code) || key.AltDown() || key.ControlDown()) {
    Hide();
    return false;
  }
  if (const std::optional<std::size_t> picked = overlay_.Type(code)) Pick(targets_[*picked]);
  return true;
}

// The focus is saved only on the first showing. Stepping back from a category would otherwise save
// the ribbon itself.
void CRibbonKeyboard::ShowTop() {
  // The keys typed next are for the tips, whatever had the keyboard; the
  // category it was in may even be hidden by a tab's tip.
  if (!overlay_.Active()) before_ = wxWindow::FindFocus();
  parts_.ribbon->SetFocus();
  ShowLevel(TopTargets(), false);
}

void CRibbonKeyboard::Hide() {
  const bool active = overlay_.Active();
  Clear();
  // Focus goes back only if tips were actually shown and the saved window still exists and is on
  // screen.
  if (active && before_ && before_->IsShownOnScreen()) before_->SetFocus();
}

void CRibbonKeyboard::Clear() {
  overlay_.Hide();
  targets_.clear();
  onPage_ = false;
}

std::vector<CRibbonKeyboard::Target> CRibbonKeyboard::TopTargets() const {
  std::vector<Target> targets;
  wxWindow* app = parts_.appButton;
  targets.push_back(
      {Target::Kind::AppButton, ToWx(Layout::kAppButtonTooltip), Layout::kAppButtonKeyTip, app->GetScreenRect(), app});
  const auto quick = Layout::QuickAccess();
  // The count is the smallest of the buttons, the layout items and the nine digit tips; with two
  // quick access items, the tips are 1 and 2.
  for (std::size_t i = 0; i < parts_.quickAccess.size() && i < quick.size() && i < std::size(kQuickTips); ++i) {
    wxWindow* button = parts_.quickAccess[i];
    targets.push_back({Target::Kind::QuickAccess, ToWx(quick[i].text), kQuickTips[i], button->GetScreenRect(), button});
  }
  CRibbonBar* ribbon = parts_.ribbon;
  for (std::size_t i = 0; i < ribbon->GetPageCount(); ++i) {
    const wxRect tab = ribbon->TabRect(i);
    // Tabs with an empty rect are not on screen and get no tip. A tab keeps no window; its page
    // index goes in index.
    if (tab.IsEmpty()) continue;
    targets.push_back(
        {Target::Kind::Tab, ribbon->GetPage(i)->GetLabel(), {}, OnScreen(ribbon, tab), nullptr, static_cast<int>(i)});
  }
  if (!ribbon->HelpButtonRect().IsEmpty()) {
    targets.push_back(
        {Target::Kind::Help, ToWx(kHelpLabel), Layout::kHelpButtonKeyTip, OnScreen(ribbon, ribbon->HelpButtonRect())});
  }
  return targets;
}

// Buttons with an empty rect are skipped. index is the bar's own id for the button, which Run
// sends the click with, and command is kept for the enabled check in Pick.
void CRibbonKeyboard::AddButtons(CRibbonButtonBar* bar, std::vector<Target>& targets) const {
  for (const CRibbonButtonBar::Button& button : bar->Buttons()) {
    const wxRect rect = bar->GetItemRect(button.id);
    if (rect.IsEmpty()) continue;
    targets.push_back({Target::Kind::Button, button.item.label, button.item.keyTip, OnScreen(bar, rect), bar, button.id,
                       button.item.command, !button.item.menu.empty()});
  }
}

std::vector<CRibbonKeyboard::Target> CRibbonKeyboard::PageTargets() const {
  std::vector<Target> targets;
  CRibbonBar* ribbon = parts_.ribbon;
  wxRibbonPage* page = ribbon->GetPage(ribbon->GetActivePage());
  if (!page) return targets;
  for (wxRibbonPanel* panel : CRibbonBuilder::Panels(page)) {
    for (wxWindow* child : panel->GetChildren()) {
      if (!child->IsShownOnScreen()) continue;
      if (auto* bar = dynamic_cast<CRibbonButtonBar*>(child)) {
        AddButtons(bar, targets);
        continue;
      }
      // A control counts only if it has a command and is a text field, check box or slider; labels
      // and other windows get no tip.
      const int command = CRibbonBuilder::CommandOf(child);
      const bool field =
          dynamic_cast<wxTextCtrl*>(child) || dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxSlider*>(child);
      if (!command || !field) continue;
      const Layout::Caption caption = Layout::Split(CRibbonBuilder::TextOf(child));
      // The slider shows no text of its own; its tooltip names it.
      const std::u16string_view label = caption.text.empty() ? Layout::TooltipTitle(command) : caption.text;
      targets.push_back({Target::Kind::Field, ToWx(label), caption.keyTip, child->GetScreenRect(), child, 0, command});
    }
  }
  return targets;
}

// The placement lambda reads targets_ when called, so it stays valid across Refresh until the
// level is replaced. For a button with x 100, width 40 and bottom 60, the tip centres at (120,
// 60); for a field, at (106, 60).
void CRibbonKeyboard::ShowLevel(std::vector<Target> targets, bool page) {
  targets_ = std::move(targets);
  onPage_ = page;
  std::vector<CRibbonKeyTipOverlay::Element> elements;
  elements.reserve(targets_.size());
  for (const Target& target : targets_) elements.push_back({FromWx(target.label), target.keyTip});
  overlay_.Start(elements, [this](std::size_t element) {
    const wxRect& rect = targets_[element].screen;
    // Tabs and buttons carry theirs at the bottom middle, fields at the left.
    const bool field = targets_[element].kind == Target::Kind::Field;
    return wxPoint(field ? rect.x + 6 : rect.x + rect.width / 2, rect.GetBottom());
  });
}

// Boxes not on screen are skipped; each remaining box maps through its element to the target's
// label.
std::vector<CRibbonKeyboard::Tip> CRibbonKeyboard::Tips() const {
  std::vector<Tip> tips;
  const std::vector<wxPopupWindow*>& boxes = overlay_.Boxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!boxes[i]->IsShownOnScreen()) continue;
    tips.push_back({targets_[overlay_.ElementOf(i)].label, overlay_.TextOf(i), boxes[i]->GetScreenRect()});
  }
  return tips;
}

void CRibbonKeyboard::Pick(Target target) {
  if (target.kind == Target::Kind::Tab) {
    // Update lays out the new page first, so PageTargets reads the rects of its controls.
    parts_.ribbon->SetActivePage(static_cast<std::size_t>(target.index));
    parts_.ribbon->Update();
    ShowLevel(PageTargets(), true);
    return;
  }
  // Buttons ask through the enabled callback, because a button bar item has no window of its own
  // to ask. Targets without a window count as enabled.
  const bool enabled = target.kind == Target::Kind::Button ? parts_.enabled(target.command)
                                                           : !target.window || target.window->IsEnabled();
  // A disabled element's tip stays, and does nothing.
  if (!enabled) {
    overlay_.Refresh();
    return;
  }
  // A field keeps the keyboard it is about to get, so Clear is used instead of Hide, which would
  // move focus back.
  if (target.kind == Target::Kind::Field)
    Clear();
  else
    Hide();
  // Menus and dialogs the element opens run their own loops: not from
  // inside the key that picked it.
  // The element may be gone by then, with its category rebuilt.
  const wxWeakRef<wxWindow> window(target.window);
  // The target is captured by value, because targets_ is cleared above; the weak reference detects
  // a window destroyed before the call runs.
  parts_.frame->CallAfter([this, target, window] {
    if (target.window && !window) return;
    Run(target);
  });
}

void CRibbonKeyboard::Run(const Target& target) {
  switch (target.kind) {
    case Target::Kind::AppButton:
    case Target::Kind::QuickAccess: {
      // The app and quick access buttons get a synthetic click sent to their own handlers rather
      // than a real press.
      wxCommandEvent click(wxEVT_BUTTON, target.window->GetId());
      click.SetEventObject(target.window);
      // Marks a press from the keyboard: a menu it opens shows its key tips.
      click.SetInt(1);
      target.window->ProcessWindowEvent(click);
      break;
    }
    case Target::Kind::Help: parts_.helpMenu(); break;
    case Target::Kind::Button: {
      // A Button target's window is always the bar set by AddButtons. A drop-down button sends the
      // drop-down event, so its menu opens instead of its command running.
      auto* bar = static_cast<CRibbonButtonBar*>(target.window);
      wxRibbonButtonBarEvent click(
          target.dropDown ? wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED : wxEVT_RIBBONBUTTONBAR_CLICKED, target.index, bar,
          bar->GetItemById(target.index));
      click.SetEventObject(bar);
      bar->ProcessWindowEvent(click);
      break;
    }
    case Target::Kind::Field: {
      target.window->SetFocus();
      if (auto* edit = dynamic_cast<wxTextCtrl*>(target.window)) edit->SelectAll();
      if (auto* box = dynamic_cast<wxCheckBox*>(target.window)) {
        // SetValue does not send an event, so the toggle is followed by a check box event carrying
        // the new state.
        box->SetValue(!box->GetValue());
        wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
        click.SetEventObject(box);
        click.SetInt(box->GetValue());
        box->ProcessWindowEvent(click);
      }
      break;
    }
    // Tabs are handled in Pick and never reach this point.
    case Target::Kind::Tab: break;
  }
}
