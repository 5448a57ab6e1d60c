// The thermal sensor dialog: a live view of the sensor's registers with the
// thermometer, the three limit sliders, the decoded bits and the EVENT lamp,
// polled by its timer while the chip stays powered. It forwards the user's
// edits to the sensor logic and shows what the logic's view holds.
#pragma once

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/imaglist.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <array>
#include <vector>

#include "../SensorLogic.h"

class CDlgShowTemp : public wxDialog {
 public:
  // Control ids both chips share.
  static constexpr int kThermometer = 1012;
  static constexpr int kThermometerText = 1022;
  static constexpr int kWriteRegisters = 1014;
  static constexpr int kAlarmHighEdit = 1068;
  static constexpr int kTemperatureText = 1029;
  static constexpr int kConfigText = 1037;
  static constexpr int kHysteresisText = 1063;
  static constexpr int kResolutionText = 1057;
  /// Size of each lamp image.
  static constexpr int kLampSize = 25;

  /// The ids the two chips number apart.
  struct ChipIds {
    int alarmLowEdit;
    int criticalEdit;
    int lamp;
    int eventText;
  };
  static ChipIds IdsOf(const thermal::Variant& chip);

  /// Powers the chip, reads the sensor and starts polling; the logic has
  /// passed the pin test. Closing the window selects the memory array again
  /// and powers the chip down.
  CDlgShowTemp(wxWindow* parent, CSensorLogic& logic, const thermal::Variant& chip);
  ~CDlgShowTemp() override;

 private:
  /// A check box and the register bit it shows.
  struct BitBox {
    int bit;
    wxCheckBox* box;
  };

  wxSizer* BuildScales();
  wxSizer* BuildRegisters();
  wxSizer* BuildBits();
  /// A slider with its caption over it and its text under it.
  wxSizer* BuildSlider(wxWindow* parent, CSensorRegisters::Limit limit, const char* caption);
  /// The check boxes of one register's bits, laid out with the widest
  /// sentence each can show and then left blank for the first tick.
  std::vector<BitBox> BuildBitBoxes(wxWindow* parent, wxSizer* sizer, const std::vector<int>& ids,
                                    const std::vector<CSensorSentences::Line>& zeros,
                                    const std::vector<CSensorSentences::Line>& ones);
  /// Two check boxes of a two-bit field and its sentence, laid out with the
  /// widest of its sentences.
  std::array<wxCheckBox*, 2> BuildField(wxWindow* parent, wxSizer* sizer, const int (&ids)[2],
                                        const char* const (&captions)[2], int textId,
                                        const std::vector<std::u16string>& sentences);
  void MakeLamps();

  void OnTimer(wxTimerEvent& event);
  void OnSlider(wxCommandEvent& event);
  void OnWriteRegisters(wxCommandEvent& event);
  void OnCheckBox(wxCommandEvent& event);

  /// Everything from the logic's view.
  void Draw();
  void DrawSliders();
  void DrawBits();
  void DrawLamp();

  CSensorLogic& logic_;
  thermal::Variant chip_;
  ChipIds ids_;
  wxTimer timer_;
  wxImageList lamps_;
  wxGauge* thermometer_ = nullptr;
  std::array<wxSlider*, CSensorRegisters::kLimits> sliders_{};
  std::array<wxStaticText*, CSensorRegisters::kLimits> sliderTexts_{};
  std::array<wxTextCtrl*, CSensorRegisters::kLimits> edits_{};
  wxStaticBitmap* lamp_ = nullptr;
  CSensorView::EventState lampShown_ = CSensorView::kEventDisabled;
  std::vector<BitBox> temperatureBits_;
  std::vector<BitBox> configBits_;
  std::vector<BitBox> capabilityBits_;
  std::array<wxCheckBox*, 2> hysteresis_{};
  std::array<wxCheckBox*, 2> resolution_{};
};
