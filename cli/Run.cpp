#include "cli/Run.h"

#include <ostream>

#include "app/host/DeviceHandlers.h"
#include "app/text/Format.h"
#include "app/host/Host.h"
#include "cli/Box.h"
#include "cli/BoxSession.h"
#include "cli/ConsoleUser.h"
#include "device/DeviceDocument.h"

int Run(const std::vector<std::string>& args, const std::string& boxOption, CConsoleUser& console, std::ostream& err) {
  if (args.size() < 2 || args.front().starts_with("--")) {
    err << "usage: calvex-cli run FILE.dev FUNCTION...\n";
    return 2;
  }
  console.ResetAlarm();
  CBoxSession box;
  if (!boxOption.empty()) {
    std::unique_ptr<CUsbDriver> driver = MakeBoxDriver(boxOption, err);
    if (!driver) return 2;
    if (!box.Connect(std::move(driver))) return 1;
  }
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
