/*
 * Implements the run verb. It opens the device, invokes the named device functions one after the
 * other through the host's handlers, closes the device, and turns the console's state into an exit
 * status.
 */
#include "cli/Run.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "app/host/DeviceHandlers.h"
#include "app/host/Host.h"
#include "app/text/Format.h"
#include "cli/BoxSession.h"
#include "cli/ConsoleUser.h"
#include "device/DeviceDocument.h"

namespace {

struct RunOptions {
  std::string device;
  std::vector<std::string> functions;
};

int Run(const RunOptions& options, const CliContext& context) {
  CConsoleUser& console = context.console;
  // Cleared first so that only alarms raised during this run make it fail.
  console.ResetAlarm();
  CBoxSession box;
  if (!context.box.empty()) {
    if (const int status = box.Open(context.box, context.err)) return status;
  }
  CDeviceDocument doc;
  if (!doc.Open(calvex::FromUtf8(options.device))) return exitcode::kFailed;
  bool found = true;
  // The first unknown name stops the loop: functions before it have already run, and those after
  // it are not run.
  for (std::size_t i = 0; i < options.functions.size() && found; ++i) {
    const CDeviceFunction* function = Host().Handlers().FindFunction(calvex::FromUtf8(options.functions[i]));
    if (function) {
      CDeviceHandlers::Invoke(*function);
    } else {
      context.err << "calvex-cli run: the device has no function '" << options.functions[i] << "'\n";
      found = false;
    }
  }
  doc.Close();
  // A box failure wins over every other result.
  if (console.BoxFailed()) return exitcode::kNoBox;
  return found && !console.Alarmed() ? exitcode::kOk : exitcode::kFailed;
}

}  // namespace

void AddRun(CLI::App& app, const CliContext& context, Commands& commands) {
  auto options = std::make_shared<RunOptions>();
  CLI::App* command = app.add_subcommand("run", "open a device and run its device functions in order");
  command->add_option("FILE.dev", options->device, "the device description")->required();
  command->add_option("FUNCTION", options->functions, "device functions, as the ribbon names them")->required();
  commands.emplace_back(command, [options, &context] { return Run(*options, context); });
}
