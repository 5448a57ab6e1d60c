// The tooltip of the software protection dialog's buttons: the tool's title
// over the description listed for the tool the mouse rests on. A click or a
// key on a tool, or the mouse leaving it, takes the tip away first and then
// goes on to the tool.
#pragma once

#include <wx/event.h>
#include <wx/string.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <map>

#include "../ThermalProtocol.h"

class CTipWindow;

class CCustomToolTipCtrl : public wxEvtHandler {
 public:
  /// How long the mouse rests on a tool before its tip shows.
  static constexpr int kDelayMs = 500;
  /// How long a tip stays up.
  static constexpr int kShownMs = 8000;

  explicit CCustomToolTipCtrl(const thermal::Variant& chip);
  ~CCustomToolTipCtrl() override;
  CCustomToolTipCtrl(const CCustomToolTipCtrl&) = delete;
  CCustomToolTipCtrl& operator=(const CCustomToolTipCtrl&) = delete;

  /// The tool's tip shows after the mouse rested on it.
  void AddTool(wxWindow* tool, const wxString& title);

 private:
  /// Shows the tool's tip: its title and the description of its id.
  void Show(wxWindow* tool);
  void Hide();
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnButton(wxMouseEvent& event);
  void OnKey(wxKeyEvent& event);
  void OnTimer(wxTimerEvent& event);

  thermal::Variant chip_;
  std::map<int, wxString> titles_;
  wxWindow* resting_ = nullptr;
  /// Made with the first tip, owned by the tools' dialog.
  CTipWindow* tip_ = nullptr;
  /// Runs while the mouse rests on a tool, then while its tip is up.
  wxTimer delay_;
};
