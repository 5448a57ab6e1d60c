/*
 * Implements the console user. Message boxes go to standard error and get a fixed answer. Log
 * lines are kept and, when a stream is set, echoed. ERROR lines set the flags that callers read
 * afterwards.
 */
#include "cli/ConsoleUser.h"

#include <ostream>
#include <string>

#include "app/text/Format.h"

MsgAnswer CConsoleUser::MessageBox(const std::u16string& text, MsgIcon, MsgButtons buttons) {
  alarmed_ = true;
  messages_.push_back(text);
  err_ << calvex::ToUtf8(text) << '\n' << std::flush;
  // Each question gets the cautious answer: Yes/No gives No, Abort/Retry/Ignore gives Abort, and
  // any other set gives Cancel.
  switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    default: return MsgAnswer::Cancel;
  }
}

void CConsoleUser::LogLine(const std::u16string& text) {
  if (text.starts_with(u"ERROR")) alarmed_ = errorLogged_ = true;
  // An 'ERROR (USB)' line also starts with 'ERROR', so it sets all three flags.
  if (text.starts_with(u"ERROR (USB)")) boxFailed_ = true;
  lines_.push_back(text);
  // The line is kept even when no stream is set.
  if (lineStream_) *lineStream_ << calvex::ToUtf8(text) << '\n';
}

void CConsoleUser::ResetAlarm() {
  alarmed_ = errorLogged_ = boxFailed_ = false;
  lines_.clear();
  messages_.clear();
}

void CConsoleUser::SetProgress(const std::u16string& text, int position) {
  if (!showProgress_) return;
  constexpr int kWidth = 40;
  const int clamped = position < 0 ? 0 : position > 100 ? 100 : position;
  // Position 55 fills 55 * 40 / 100 = 22 of 40 cells. The \r and the erase-to-end-of-line escape
  // redraw the bar in place.
  const int filled = clamped * kWidth / 100;
  err_ << '\r' << calvex::ToUtf8(text) << " [" << std::string(static_cast<std::size_t>(filled), '#')
       << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] " << clamped << "%\x1b[K";
  if (clamped == 100) err_ << '\n';
  err_ << std::flush;
}
