// The plug-in's two dialogs, shown modally over the desktop program's main
// window. Only called when the program has one.
#pragma once

#include "../SensorLogic.h"
#include "../WriteProtectionPanel.h"

class CThermalDialogs {
 public:
  /// The panel has read the flags; returns when the user closed the dialog.
  static void ShowSoftProtect(CWriteProtectionPanel& panel, const thermal::Variant& chip);
  /// The logic has passed the pin test; returns when the user closed the
  /// dialog and the chip is powered down.
  static void ShowSensor(CSensorLogic& logic, const thermal::Variant& chip);
};
