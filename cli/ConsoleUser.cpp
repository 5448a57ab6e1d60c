#include "cli/ConsoleUser.h"

#include <ostream>

#include "app/Format.h"

MsgAnswer CConsoleUser::MessageBox(const std::u16string& text, MsgIcon, MsgButtons buttons) {
  alarmed_ = true;
  err_ << calvex::ToUtf8(text) << '\n' << std::flush;
  switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    default: return MsgAnswer::Cancel;
  }
}

void CConsoleUser::LogLine(const std::u16string& text) {
  if (text.starts_with(u"ERROR")) alarmed_ = true;
  out_ << calvex::ToUtf8(text) << '\n';
}
