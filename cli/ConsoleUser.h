#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/ports/UserInteraction.h"

/// The terminal as the main window: output-pane lines on standard output,
/// message-box texts on standard error. Questions get the cautious answer.
class CConsoleUser : public CUserInteraction {
 public:
  CConsoleUser(std::ostream& out, std::ostream& err) : lineStream_(&out), err_(err) {}

  MsgAnswer MessageBox(const std::u16string& text, MsgIcon icon, MsgButtons buttons) override;
  void LogLine(const std::u16string& text) override;
  /// A progress bar on standard error while a device function runs.
  void SetProgress(const std::u16string& text, int position) override;
  void SetCaption(const std::u16string&) override {}
  void WaitCursor(bool) override {}

  /// True once a message box was shown or a line beginning "ERROR" was logged.
  bool Alarmed() const { return alarmed_; }
  /// True once a line beginning "ERROR" was logged.
  bool ErrorLogged() const { return errorLogged_; }
  /// True once the link reported a failed exchange ("ERROR (USB)").
  bool BoxFailed() const { return boxFailed_; }
  /// Forgets the alarms, the lines and the messages.
  void ResetAlarm();
  /// Draw the progress bar (standard error is a terminal) or not.
  void ShowProgress(bool show) { showProgress_ = show; }
  /// Where the lines go from now on: another stream (standard error while a
  /// pattern goes to standard output), or none to only keep them.
  void SendLinesTo(std::ostream* lines) { lineStream_ = lines; }

  /// The lines and message-box texts since the last reset.
  const std::vector<std::u16string>& Lines() const { return lines_; }
  const std::vector<std::u16string>& Messages() const { return messages_; }

 private:
  bool alarmed_ = false;
  bool errorLogged_ = false;
  bool boxFailed_ = false;
  bool showProgress_ = false;
  std::ostream* lineStream_;
  std::ostream& err_;
  std::vector<std::u16string> lines_;
  std::vector<std::u16string> messages_;
};
