#pragma once

#include "app/ports/MainWindow.h"

/// The main window of calvex-cli: it has no ribbon, so device mode changes
/// nothing it shows.
class CConsoleWindow : public CMainWindow {
 public:
  void RemoveDeviceCategory() override {}
  void SetDeviceMode(bool, bool) override {}
  void BuildDeviceFunctions(const std::vector<CDeviceHandler*>&) override {}
};
