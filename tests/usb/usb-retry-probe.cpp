// The start-up box check through libusb with a user who answers Retry to the
// not-connected question every 100 ms, as someone plugging the box in late
// would. Exits 0 when the box was found; the log shows how.
#include <chrono>
#include <iostream>
#include <thread>

#include "app/host/Host.h"
#include "app/startup/BoxCheck.h"
#include "box/LibusbDriver.h"
#include "box/UsbLink.h"
#include "cli/ConsoleUser.h"

namespace {

class CRetryingUser : public CConsoleUser {
 public:
  using CConsoleUser::CConsoleUser;
  MsgAnswer MessageBox(const std::u16string& text, MsgIcon icon, MsgButtons buttons) override {
    CConsoleUser::MessageBox(text, icon, buttons);
    if (buttons != MsgButtons::AbortRetryIgnore) return MsgAnswer::No;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return ++retries <= 30 ? MsgAnswer::Retry : MsgAnswer::Abort;
  }
  int retries = 0;
};

}  // namespace

int main() {
  CRetryingUser user(std::cout, std::cerr);
  Host().AttachUi(&user);
  CBoxCheck check(u".", [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
  const CBoxCheck::Outcome outcome = check.Run(std::make_unique<LibusbDriver>());
  std::cout << "retries: " << user.retries << std::endl;
  Host().SetLink(nullptr);
  Host().AttachUi(nullptr);
  return outcome == CBoxCheck::Outcome::Continue && check.Info() ? 0 : 1;
}
