/*
 * Adds the box info and box flash subcommands. Both run through WithBox, which builds the driver
 * named by --box and puts a scripted console in as the host's user interface for the length of the
 * command. Info runs the start-up box check, with that console answering its questions from the
 * options. Flash gives the host a link of its own and runs the firmware update's load, erase,
 * write and verify steps in that order. Options are parsed into shared objects, which the command
 * callbacks read after CLI11 has parsed the line.
 */
#include "cli/Box.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "app/host/Host.h"
#include "app/startup/BoxCheck.h"
#include "app/text/Format.h"
#include "box/BoxCommands.h"
#include "box/FirmwareUpdate.h"
#include "box/UsbLink.h"
#include "boxsim/BoxDriverChoice.h"
#include "cli/ConsoleUser.h"

namespace {

/// The console with the answers given on the command line.
class CScriptedConsole : public CConsoleUser {
 public:
  CScriptedConsole(std::ostream& out, std::ostream& err) : CConsoleUser(out, err) {}

  // The message is still printed as the plain console would print it. With retries 2, the
  // not-connected question is answered Retry, then Retry, then notConnected (Ignore unless --abort
  // was given). Any other button set gets Ok.
  MsgAnswer MessageBox(const std::u16string& text, MsgIcon icon, MsgButtons buttons) override {
    CConsoleUser::MessageBox(text, icon, buttons);
    switch (buttons) {
      case MsgButtons::YesNo: return update ? MsgAnswer::Yes : MsgAnswer::No;
      case MsgButtons::AbortRetryIgnore:
        if (retries > 0) {
          // The count is shared by every not-connected question of one check, not kept per
          // question.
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
  // The previous interface is saved before the console is attached, so the destructor can put it
  // back.
  explicit CCommandScope(CUserInteraction& console) : previous_(Host().Ui()) { Host().AttachUi(&console); }
  ~CCommandScope() {
    // Dropping the link here is what makes a simulated box save its state file, and it happens
    // while the scripted console is still attached.
    Host().SetLink(nullptr);
    Host().AttachUi(previous_);
  }
  // A copy would restore the previous interface twice.
  CCommandScope(const CCommandScope&) = delete;
  CCommandScope& operator=(const CCommandScope&) = delete;

 private:
  CUserInteraction* previous_;
};

// These mirror the console's fields; Info copies them onto the console before the check runs.
struct InfoOptions {
  bool update = false;
  int retries = 0;
  MsgAnswer notConnected = MsgAnswer::Ignore;
};

int Info(const InfoOptions& options, std::unique_ptr<CUsbDriver> driver, const CliContext& context,
         CScriptedConsole& console) {
  console.update = options.update;
  console.retries = options.retries;
  console.notConnected = options.notConnected;
  CBoxCheck check(calvex::FromUtf8(context.programFolder), context.pause);
  const CBoxCheck::Outcome outcome = check.Run(std::move(driver));
  // A check that got no box information, or that the user aborted, counts as no box.
  if (!check.Info() || outcome == CBoxCheck::Outcome::Aborted) return exitcode::kNoBox;
  // An update that went wrong says so in an "ERROR" line, whatever the check
  // does next.
  if (outcome == CBoxCheck::Outcome::UpdateFailed || console.ErrorLogged()) return exitcode::kNoBox;
  return exitcode::kOk;
}

int Flash(const std::string& file, std::unique_ptr<CUsbDriver> driver, const CliContext& context) {
  // Unlike CBoxSession, only a link is set here and no hardware object; the command scope drops
  // the link afterwards.
  Host().SetLink(std::make_unique<CUsbLink>(std::move(driver)));
  CUsbLink* link = Host().Link();
  box::BoxInfo info;
  // The link logs why the box is not there or does not answer.
  if (!link->FindBox() || !box::QueryBoxInfo(*link, info)) {
    context.err << "calvex-cli box flash: no box answers; nothing was flashed\n";
    return exitcode::kNoBox;
  }
  CFirmwareUpdate update;
  // A load that does not return 1 ends with kFailed before the box is touched. A nonzero result
  // from erase, write or verify ends with kNoBox, and the || stops at the first step that fails.
  if (update.Load(calvex::FromUtf8(file)) != 1) return exitcode::kFailed;
  if (update.Erase(link) != 0 || update.Write(link) != 0 || update.Verify(link) != 0) return exitcode::kNoBox;
  return exitcode::kOk;
}

// The driver the line names and the console that answers for the user, for
// one box command.
template <typename Body>
int WithBox(const CliContext& context, Body body) {
  std::unique_ptr<CUsbDriver> driver = MakeBoxDriver(context.box, context.err);
  // A null driver means --box named nothing usable, which is a usage error.
  if (!driver) return exitcode::kUsage;
  CScriptedConsole console(context.out, context.err);
  // The scope lives until body returns, so the console stays attached for the whole command.
  const CCommandScope scope(console);
  return body(std::move(driver), console);
}

}  // namespace

void AddBoxCommands(CLI::App& app, const CliContext& context, Commands& commands) {
  CLI::App* box = app.add_subcommand("box", "the box itself");
  box->require_subcommand(1, 1);

  // Shared so that the flag callbacks and the command callback still hold the options after this
  // function returns.
  auto info = std::make_shared<InfoOptions>();
  CLI::App* command = box->add_subcommand("info", "check the box as start-up does");
  CLI::Option* yes = command->add_flag_callback(
      "--yes", [info] { info->update = true; }, "update the firmware when it asks");
  command
      ->add_flag_callback(
          "--no", [info] { info->update = false; }, "decline the update (the default)")
      ->excludes(yes);
  command->add_option("--retry", info->retries, "answer Retry N times to the not-connected question")
      ->check(CLI::NonNegativeNumber);
  CLI::Option* abort = command->add_flag_callback(
      "--abort", [info] { info->notConnected = MsgAnswer::Abort; }, "then answer Abort to it");
  command
      ->add_flag_callback(
          "--ignore", [info] { info->notConnected = MsgAnswer::Ignore; }, "then answer Ignore to it (the default)")
      ->excludes(abort);
  // This runs after parsing, so it sees every flag callback's effect on *info.
  commands.emplace_back(command, [info, &context] {
    return WithBox(context, [&](std::unique_ptr<CUsbDriver> driver, CScriptedConsole& console) {
      return Info(*info, std::move(driver), context, console);
    });
  });

  auto file = std::make_shared<std::string>();
  command = box->add_subcommand("flash", "load, erase, write and verify the box's firmware");
  command->add_option("FILE.s19", *file, "the firmware file")->required()->check(CLI::ExistingFile);
  commands.emplace_back(command, [file, &context] {
    return WithBox(context, [&](std::unique_ptr<CUsbDriver> driver, CScriptedConsole&) {
      return Flash(*file, std::move(driver), context);
    });
  });
}
