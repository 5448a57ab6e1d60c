/*
 * Decides whether a main-window command is enabled, from whether a device is loaded and whether a
 * pattern is open, using a table of ids and the condition each one needs.
 */
#include "app/commands/CommandStates.h"

#include "app/commands/CommandIds.h"
#include "app/host/DeviceHandlers.h"

namespace commands {

namespace {

enum class When { Always, DeviceLoaded, PatternOpen };

struct Rule {
  int id;
  When when;
};

constexpr Rule kRules[] = {
    {cmd::kOpenDevice, When::Always},
    {cmd::kAbout, When::Always},
    {cmd::kExit, When::Always},
    {cmd::kHelpTopics, When::Always},
    {cmd::kMenuLink, When::Always},
    {cmd::kOpenHex, When::DeviceLoaded},
    {cmd::kOpenBin, When::DeviceLoaded},
    {cmd::kSaveDutAsHex, When::DeviceLoaded},
    {cmd::kEraseDut, When::DeviceLoaded},
    {cmd::kFillDut, When::DeviceLoaded},
    {cmd::kDutChecksum, When::DeviceLoaded},
    {cmd::kSaveHex, When::PatternOpen},
    {cmd::kSaveBin, When::PatternOpen},
    {cmd::kSaveHexAs, When::PatternOpen},
    {cmd::kSaveBinAs, When::PatternOpen},
    {cmd::kCopyFromPattern, When::PatternOpen},
    {cmd::kCopyToPattern, When::PatternOpen},
    {cmd::kErasePattern, When::PatternOpen},
    {cmd::kPatternChecksum, When::PatternOpen},
};

}  // namespace

std::optional<bool> Enabled(int id, bool deviceLoaded, bool patternOpen) {
  // Device-function buttons run whatever the device has at that id.
  if (CDeviceHandlers::IsDeviceCommand(id)) return true;
  // Linear search; each id appears in one rule, and that rule decides.
  for (const Rule& rule : kRules) {
    if (rule.id != id) continue;
    switch (rule.when) {
      case When::Always: return true;
      // A device-loaded command, e.g. kEraseDut, follows deviceLoaded alone; patternOpen is not
      // consulted.
      case When::DeviceLoaded: return deviceLoaded;
      case When::PatternOpen: return patternOpen;
    }
  }
  // Ids that match no rule and are not device commands give none, which leaves their state to
  // other code.
  return std::nullopt;
}

}  // namespace commands
