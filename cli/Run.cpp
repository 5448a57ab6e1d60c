#include "cli/Run.h"

#include <ostream>

#include "app/DeviceHandlers.h"
#include "app/Format.h"
#include "app/Host.h"
#include "cli/ConsoleUser.h"
#include "device/DeviceDocument.h"

int Run(const std::vector<std::string>& args, CConsoleUser& console, std::ostream& err) {
  if (args.size() < 2 || args.front().starts_with("--")) {
    err << "usage: calvex-cli run FILE.dev FUNCTION...\n";
    return 2;
  }
  console.ResetAlarm();
  CDeviceDocument doc;
  if (!doc.Open(calvex::FromUtf8(args.front()))) return 1;
  bool found = true;
  for (std::size_t i = 1; i < args.size() && found; ++i) {
    const CDeviceFunction* function = Host().Handlers().FindFunction(calvex::FromUtf8(args[i]));
    if (function) {
      CDeviceHandlers::Invoke(*function);
    } else {
      err << "calvex-cli run: the device has no function '" << args[i] << "'\n";
      found = false;
    }
  }
  doc.Close();
  return found && !console.Alarmed() ? 0 : 1;
}
