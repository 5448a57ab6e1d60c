#include "cli/Box.h"

#include <ostream>

#include "app/startup/BoxCheck.h"
#include "app/text/Format.h"
#include "app/host/Host.h"
#include "box/FirmwareUpdate.h"
#include "box/UsbLink.h"
#include "boxsim/BoxDriverChoice.h"
#include "cli/ConsoleUser.h"

namespace {

/// The console with the answers given on the command line.
class CScriptedConsole : public CConsoleUser {
 public:
  CScriptedConsole(std::ostream& out, std::ostream& err) : CConsoleUser(out, err) {}

  MsgAnswer MessageBox(const std::u16string& text, MsgIcon icon, MsgButtons buttons) override {
    CConsoleUser::MessageBox(text, icon, buttons);
    switch (buttons) {
      case MsgButtons::YesNo: return update ? MsgAnswer::Yes : MsgAnswer::No;
      case MsgButtons::AbortRetryIgnore:
        if (retries > 0) {
          --retries;
          return MsgAnswer::Retry;
        }
        return notConnected;
      default: return MsgAnswer::Ok;
    }
  }

  bool update = false;
  int retries = 0;
  MsgAnswer notConnected = MsgAnswer::Ignore;
};

/// For one command: the console as the host's port, and the link given back
/// at the end (the simulated box then saves its state file).
class CCommandScope {
 public:
  explicit CCommandScope(CUserInteraction& console) : previous_(Host().Ui()) { Host().AttachUi(&console); }
  ~CCommandScope() {
    Host().SetLink(nullptr);
    Host().AttachUi(previous_);
  }
  CCommandScope(const CCommandScope&) = delete;
  CCommandScope& operator=(const CCommandScope&) = delete;

 private:
  CUserInteraction* previous_;
};

int Info(const std::vector<std::string>& args, std::unique_ptr<CUsbDriver> driver, const std::string& folder,
         CScriptedConsole& console, std::ostream& err, const std::function<void(int)>& pause) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--yes")
      console.update = true;
    else if (a == "--no")
      console.update = false;
    else if (a == "--abort")
      console.notConnected = MsgAnswer::Abort;
    else if (a == "--ignore")
      console.notConnected = MsgAnswer::Ignore;
    else if (a == "--retry" && i + 1 < args.size())
      console.retries = calvex::ReadInt(calvex::FromUtf8(args[++i]));
    else {
      err << "box info: unknown option " << a << '\n';
      return 2;
    }
  }
  CBoxCheck check(calvex::FromUtf8(folder), pause);
  const CBoxCheck::Outcome outcome = check.Run(std::move(driver));
  return outcome == CBoxCheck::Outcome::Continue && check.Info() ? 0 : 1;
}

int Flash(const std::vector<std::string>& args, std::unique_ptr<CUsbDriver> driver) {
  if (args.size() != 1) return 2;
  Host().SetLink(std::make_unique<CUsbLink>(std::move(driver)));
  CUsbLink* link = Host().Link();
  CFirmwareUpdate update;
  if (!link->FindBox() || update.Load(calvex::FromUtf8(args[0])) != 1) return 1;
  if (update.Erase(link) != 0 || update.Write(link) != 0) return 1;
  return update.Verify(link) == 0 ? 0 : 1;
}

}  // namespace

int BoxCommand(const std::vector<std::string>& args, const std::string& boxOption, const std::string& programFolder,
               std::ostream& out, std::ostream& err, const std::function<void(int)>& pause) {
  if (args.empty() || (args[0] != "info" && args[0] != "flash")) {
    err << BoxUsage();
    return 2;
  }
  std::unique_ptr<CUsbDriver> driver = MakeBoxDriver(boxOption, err);
  if (!driver) return 2;
  CScriptedConsole console(out, err);
  const CCommandScope scope(console);
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "info") return Info(rest, std::move(driver), programFolder, console, err, pause);
  const int status = Flash(rest, std::move(driver));
  if (status == 2) err << BoxUsage();
  return status;
}

const char* BoxUsage() {
  return "  box info [--yes|--no] [--retry N] [--abort|--ignore]\n"
         "                                check the box as start-up does; --yes/--no answer the\n"
         "                                update question (default no), --retry/--abort/--ignore\n"
         "                                the not-connected question (default ignore)\n"
         "  box flash FILE.s19            load, erase, write and verify the box's firmware\n";
}
