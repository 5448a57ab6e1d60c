#pragma once

#include <string>

/// Icons of a message box.
enum class MsgIcon { None, Error, Warning, Question, Information };

/// Button sets of a message box.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel };

/// The button that closed a message box.
enum class MsgAnswer { Ok, Cancel, Yes, No, Abort, Retry, Ignore };

/**
 * The user-interaction port: everything the core tells or asks the user.
 * The desktop program implements it with its main window, calvex-cli with
 * the terminal, tests with a recording fake.
 */
class CUserInteraction {
 public:
  virtual ~CUserInteraction() = default;

  /// Shows a modal message box titled "Calvex 3.2" and returns the pressed button.
  virtual MsgAnswer MessageBox(const std::u16string& text, MsgIcon icon, MsgButtons buttons) = 0;
  /// Appends one line to the output pane and selects it.
  virtual void LogLine(const std::u16string& text) = 0;
  /// Sets the status bar's progress text and bar (position 0 to 100).
  virtual void SetProgress(const std::u16string& text, int position) = 0;
  /// Replaces the caption bar's text.
  virtual void SetCaption(const std::u16string& text) = 0;
  /// Shows or removes the wait cursor.
  virtual void WaitCursor(bool on) = 0;
  /// A message box with a title of its own instead of the program's.
  virtual MsgAnswer TitledMessageBox([[maybe_unused]] const std::u16string& title, const std::u16string& text,
                                     MsgIcon icon, MsgButtons buttons) {
    return MessageBox(text, icon, buttons);
  }
  /// True when a desktop window is there to own dialogs of the plug-ins.
  virtual bool HasDesktopWindow() const { return false; }
};
