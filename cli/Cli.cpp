#include "cli/Cli.h"

#include <unistd.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <thread>

#include "CalvexVersion.h"
#include "app/startup/FolderSettings.h"
#include "app/text/Format.h"
#include "app/host/Host.h"
#include "app/ports/MemorySettings.h"
#include "boxsim/SimConfig.h"
#include "cli/Box.h"
#include "cli/Checksum.h"
#include "cli/Chip.h"
#include "cli/ConsoleUser.h"
#include "cli/ConsoleWindow.h"
#include "cli/Convert.h"
#include "cli/Describe.h"
#include "cli/Run.h"

namespace {

int Usage(std::ostream& err) {
  err << "usage: calvex-cli [--handlers DIR] [--box=BOX] COMMAND [ARGS]\n"
         "       calvex-cli --version\n"
         "commands:\n"
         "  describe FILE.dev [options]        open a device description and print its properties and handlers\n"
         "  run FILE.dev FUNCTION...           open a device and run its device functions in order\n"
         "  checksum PATTERN --dev FILE.dev    open a .hex or .bin pattern and log its checksum\n"
         "  convert IN OUT --dev FILE.dev      save a .hex pattern as .bin or a .bin one as .hex\n"
      << ChipUsage() << BoxUsage()
      << "options:\n"
         "  --handlers DIR                load the handler plug-ins from DIR\n"
         "  --box=usb                     a real box through USB (the default)\n"
         "  --box=sim[:key=value,...]     the simulated box, with these settings:\n"
      << CSimConfig::Help();
  return 2;
}

// The host's ports for the length of one command.
class Attached {
 public:
  Attached(CConsoleUser& console, CConsoleWindow& window, CSettingsStore& settings,
           const std::optional<std::u16string>& handlers) {
    Host().AttachUi(&console);
    Host().AttachMainWindow(&window);
    Host().AttachSettings(&settings);
    Host().Loader().OverrideFolder(handlers);
  }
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

int RunCli(std::vector<std::string> args, std::ostream& out, std::ostream& err, CSettingsStore* store) {
  std::optional<std::u16string> handlers;
  std::string boxOption;
  for (std::size_t i = 0; i < args.size();) {
    if (args[i].starts_with("--box=")) {
      boxOption = args[i].substr(6);
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (args[i] != "--handlers") {
      ++i;
      continue;
    }
    if (i + 1 >= args.size()) {
      err << "calvex-cli: --handlers needs a folder\n";
      return 2;
    }
    handlers = calvex::FromUtf8(args[i + 1]);
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
  }
  if (args.empty()) return Usage(err);
  const std::string command = args.front();
  args.erase(args.begin());
  if (command == "--help" || command == "-h") {
    Usage(out);
    return 0;
  }
  if (command == "--version") {
    out << "calvex-cli " << kCalvexVersion << "\n";
    return 0;
  }

  CConsoleUser console(out, err);
  console.ShowProgress(::isatty(STDERR_FILENO) == 1);
  CConsoleWindow window;
  CMemorySettings memory;
  CSettingsStore& settings = store ? *store : memory;
  folders::EnsureDefaults(settings);
  const Attached attached(console, window, settings, handlers);
  if (command == "describe") return Describe(args, out, err);
  if (command == "run") return Run(args, boxOption, console, err);
  if (command == "checksum") return Checksum(args, err);
  if (command == "convert") return Convert(args, out, err);
  if (command == "read" || command == "write" || command == "verify" || command == "pintest") {
    return ChipCommand(command, args, boxOption, console, err);
  }
  if (command == "box") {
    return BoxCommand(args, boxOption, calvex::ToUtf8(Host().ProgramFolder()), out, err,
                      [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
  }
  return Usage(err);
}
