#pragma once

#include <iosfwd>

#include "app/UserInteraction.h"

/// The terminal as the main window: output-pane lines on standard output,
/// message-box texts on standard error. Questions get the cautious answer.
class CConsoleUser : public CUserInteraction {
public:
  CConsoleUser(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  MsgAnswer MessageBox(const std::u16string& text, MsgIcon icon, MsgButtons buttons) override;
  void LogLine(const std::u16string& text) override;
  void SetProgress(const std::u16string&, int) override {}
  void SetCaption(const std::u16string&) override {}
  void WaitCursor(bool) override {}

  /// True once a message box was shown or a line beginning "ERROR" was logged.
  bool Alarmed() const { return alarmed_; }
  void ResetAlarm() { alarmed_ = false; }

private:
  bool alarmed_ = false;
  std::ostream& out_;
  std::ostream& err_;
};
