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

private:
  std::ostream& out_;
  std::ostream& err_;
};
