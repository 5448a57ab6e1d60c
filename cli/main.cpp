// calvex-cli: the core and the plug-ins without a window, for scripts. It
// reads and keeps the folder settings where the desktop program does.
#include <wx/fileconf.h>
#include <wx/init.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/wx/ConfigSettings.h"
#include "cli/Cli.h"

int main(int argc, char** argv) {
  const wxInitializer wx;
  if (!wx.IsOk()) {
    std::cerr << "calvex-cli: the settings library could not start\n";
    return 1;
  }
  wxFileConfig config(CConfigSettings::kApplication, CConfigSettings::kCompany);
  CConfigSettings settings(config);
  return RunCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, &settings);
}
