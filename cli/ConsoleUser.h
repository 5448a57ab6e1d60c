#pragma once

#include <iosfwd>

#include "app/ports/UserInteraction.h"

/// The terminal as the main window: output-pane lines on standard output,
/// message-box texts on standard error. Questions get the cautious answer.
class CConsoleUser : public CUserInteraction {
 public:
  CConsoleUser(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  MsgAnswer MessageBox(const std::u16string& text, MsgIcon icon, MsgButtons buttons) override;
  void LogLine(const std::u16string& text) override;
  /// A progress bar on standard error while a device function runs.
  void SetProgress(const std::u16string& text, int position) override;
  void SetCaption(const std::u16string&) override {}
  void WaitCursor(bool) override {}

  /// True once a message box was shown or a line beginning "ERROR" was logged.
  bool Alarmed() const { return alarmed_; }
  void ResetAlarm() { alarmed_ = false; }
  /// Draw the progress bar (standard error is a terminal) or not.
  void ShowProgress(bool show) { showProgress_ = show; }

 private:
  bool alarmed_ = false;
  bool showProgress_ = false;
  std::ostream& out_;
  std::ostream& err_;
};
