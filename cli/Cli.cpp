/*
 * Builds the calvex-cli command line with CLI11 and lets each command module register its
 * subcommand with a runner, then parses. Only after a successful parse does it attach the console,
 * a ribbonless window, a settings store and an optional handler folder to the host, for the length
 * of the chosen command. Attached ties those host ports to a scope: it records the earlier ports,
 * installs the new ones, and puts the earlier ones back when RunCli returns. The exit status comes
 * from the runner of the last subcommand parsed, or from the parse error.
 */
#include "cli/Cli.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <thread>

#include "CalvexVersion.h"
#include "app/host/Host.h"
#include "app/ports/MemorySettings.h"
#include "app/startup/FolderSettings.h"
#include "app/text/Format.h"
#include "boxsim/SimConfig.h"
#include "cli/Box.h"
#include "cli/Chip.h"
#include "cli/CliContext.h"
#include "cli/ConsoleUser.h"
#include "cli/ConsoleWindow.h"
#include "cli/Describe.h"
#include "cli/PatternCommand.h"
#include "cli/Program.h"
#include "cli/Run.h"

namespace {

std::string Footer() {
  return std::string(
             "Exit status: 0 success; 1 the operation failed (chip, verify, pins, a file);\n"
             "2 usage (the command line, or a setting the device refuses); 3 no box, or the box failed.\n"
             "The simulated box (--box=sim:key=value,...) takes:\n") +
         CSimConfig::Help();
}

// The host's ports for the length of one command.
class Attached {
 public:
  // previous_ is filled by its default initializers before this body runs, so it holds the ports
  // from before the attach.
  Attached(CConsoleUser& console, CConsoleWindow& window, CSettingsStore& settings,
           const std::optional<std::u16string>& handlers) {
    Host().AttachUi(&console);
    Host().AttachMainWindow(&window);
    Host().AttachSettings(&settings);
    Host().Loader().OverrideFolder(handlers);
  }
  // Undoes the constructor in reverse order.
  ~Attached() {
    Host().Loader().OverrideFolder(std::nullopt);
    Host().AttachSettings(previous_.settings);
    Host().AttachMainWindow(previous_.window);
    Host().AttachUi(previous_.user);
  }
  Attached(const Attached&) = delete;
  Attached& operator=(const Attached&) = delete;

 private:
  struct {
    CUserInteraction* user = Host().Ui();
    CMainWindow* window = Host().MainWindow();
    CSettingsStore* settings = Host().Settings();
  } previous_;
};

}  // namespace

int RunCli(std::vector<std::string> args, std::ostream& out, std::ostream& err, CSettingsStore* store,
           const CliEnvironment& environment) {
  CConsoleUser console(out, err);
  // The progress bar is drawn only when standard error is a terminal, so redirected output gets no
  // carriage-return redraws.
  console.ShowProgress(::isatty(STDERR_FILENO) == 1);
  CliContext context{
      out,
      err,
      console,
      {},
      environment.programFolder.empty() ? calvex::ToUtf8(Host().ProgramFolder()) : environment.programFolder,
      environment.pause};
  // Tests may give a pause that does not wait. Without one, a real sleep is used.
  if (!context.pause) context.pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };

  CLI::App app("Reads, writes, verifies and pin-tests the chip in the box's socket.", "calvex-cli");
  app.set_version_flag("--version", std::string("calvex-cli ") + kCalvexVersion);
  app.require_subcommand(1, 1);
  // The options of the whole program may also follow the command's own.
  app.fallthrough();
  app.footer(Footer());
  std::string handlers;
  CLI::Option* handlersOption = app.add_option("--handlers", handlers, "load the handler plug-ins from DIR");
  app.add_option("--box", context.box, "usb: a real box (the default); sim[:key=value,...]: the simulated box");
  Commands commands;
  AddDescribe(app, context, commands);
  AddRun(app, context, commands);
  AddPatternCommands(app, context, commands);
  AddChipCommands(app, context, commands);
  AddProgram(app, context, commands);
  AddBoxCommands(app, context, commands);

  // CLI11's vector overload of parse takes the arguments last first, so the list is reversed.
  std::reverse(args.begin(), args.end());
  try {
    app.parse(args);
  } catch (const CLI::ParseError& e) {
    // Help and version end parsing with exit code 0. app.exit prints them and returns that status.
    if (e.get_exit_code() == 0) return app.exit(e, out, err);
    err << "calvex-cli: " << e.what() << "\nRun with --help (after the command for its own) for more information.\n";
    return exitcode::kUsage;
  }

  CConsoleWindow window;
  CMemorySettings memory;
  CSettingsStore& settings = store ? *store : memory;
  folders::EnsureDefaults(settings);
  // The loader's folder is overridden only when --handlers was given, even with an empty value.
  const std::optional<std::u16string> folder =
      handlersOption->count() > 0 ? std::optional(calvex::FromUtf8(handlers)) : std::nullopt;
  // Lives until RunCli returns, so the chosen command runs with these ports and the earlier ones
  // come back afterwards.
  const Attached attached(console, window, settings, folder);
  // A nested command (box info) comes after its parent: the last parsed one runs.
  std::function<int()> chosen;
  for (const auto& [command, run] : commands) {
    if (command->parsed()) chosen = run;
  }
  // If no command was marked parsed, the result is kUsage.
  return chosen ? chosen() : exitcode::kUsage;
}
