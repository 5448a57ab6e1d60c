// The user of a fuzz run: reads nothing, and answers every question with the
// button that ends the operation, so that no input can keep it asking.
#pragma once

#include "app/ports/UserInteraction.h"

class QuietUser : public CUserInteraction {
 public:
  MsgAnswer MessageBox(const std::u16string&, MsgIcon, MsgButtons buttons) override {
    switch (buttons) {
      case MsgButtons::Ok: return MsgAnswer::Ok;
      case MsgButtons::YesNo: return MsgAnswer::No;
      case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
      default: return MsgAnswer::Cancel;
    }
  }
  void LogLine(const std::u16string&) override {}
  void SetProgress(const std::u16string&, int) override {}
  void SetCaption(const std::u16string&) override {}
  void WaitCursor(bool) override {}
};
