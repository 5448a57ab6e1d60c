// What the tests of the thermal-sensor dialogs look for in them: the sensor
// dialog's controls that only its own source numbers, and the tip over the
// software protection buttons.
#pragma once

#include <wx/dialog.h>
#include <wx/popupwin.h>

namespace thermalcontrols {

constexpr int kCriticalText = 1031;
constexpr int kAlarmHighText = 1033;
constexpr int kAlarmLowText = 1036;
constexpr int kCriticalSlider = 1019;
constexpr int kCriticalSliderText = 1064;
constexpr int kAlarmHighSliderText = 1065;
constexpr int kAlarmLowSliderText = 1066;
constexpr int kTemperatureBit15Box = 1023;
constexpr int kEventAssertedBox = 1044;
constexpr int kEventEnableBox = 1046;

/// The limit edits and the EVENT text the two chips number apart.
struct ChipControls {
  int alarmLowEdit;
  int criticalEdit;
  int eventText;
};
constexpr ChipControls kSingleArray{1071, 1072, 1074};
constexpr ChipControls kTwoBank{1070, 1071, 1073};

/// The tip shown over the dialog's buttons, or none (also when there is no
/// dialog).
inline wxPopupWindow* ShownTip(wxDialog* dialog) {
  if (!dialog) return nullptr;
  for (wxWindow* child : dialog->GetChildren()) {
    auto* tip = dynamic_cast<wxPopupWindow*>(child);
    if (tip && tip->IsShownOnScreen()) return tip;
  }
  return nullptr;
}

}  // namespace thermalcontrols
