// The thermal sensor dialog apart from its window: opening with the chip
// powered and the sensor selected, the polling tick that writes what the
// user changed and reads the sensor again, the user's edits, and closing.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "SensorBox.h"
#include "SensorView.h"
#include "ThermalProtocol.h"

class CSensorLogic {
 public:
  using Limit = CSensorRegisters::Limit;

  /// The polling timer: the first tick after opening, then every tick.
  static constexpr int kFirstTickMs = 100;
  static constexpr int kTickMs = 200;
  /// The chip's start-up time after power up.
  static constexpr int kPowerUpMs = 100;

  /// `pageSize` is the transfer size restored for the memory array on closing.
  CSensorLogic(CSensorBox& box, const thermal::Variant& chip, std::uint8_t pageSize)
      : box_(box), chip_(chip), pageSize_(pageSize) {}

  /// The pin test before the dialog opens: false, with a hint in the log,
  /// when the dialog must stay closed.
  bool MayOpen();
  /// Powers the chip, selects the sensor and reads every register.
  void Open();
  /// One poll: writes what waits, reads the sensor and decodes it. True when
  /// the EVENT lamp changed and is to be repainted at once.
  bool Tick();
  /// A slider shows `position`, whether the user moved it or it was only
  /// repainted; a new position changes the limit at the next tick.
  void SliderMoved(Limit limit, int position);
  /// "Write registers": the alarm-high, alarm-low and critical texts; each
  /// that reads as a temperature in range is written at the next tick.
  void WriteRegisters(const std::array<std::u16string, CSensorRegisters::kLimits>& texts);
  /// A configuration check box clicked: false for a bit the user may not
  /// change.
  bool ToggleConfigBit(int bit);
  /// Selects the memory array again and powers the chip down.
  void Close();

  /// A register's temperature, a limit and whole degrees as the dialog
  /// shows them.
  static std::u16string TemperatureText(float degrees);
  static std::u16string LimitText(float degrees);
  static std::u16string DegreesText(int degrees);

  const CSensorView& View() const { return view_; }
  /// The value last read from a register.
  std::uint16_t Value(int index) const { return values_[static_cast<std::size_t>(index)]; }
  /// Whether a limit or the configuration waits to be written, and with what.
  bool LimitWaits(Limit limit) const { return dirtyLimit_[limit]; }
  std::uint16_t NewLimit(Limit limit) const { return newLimit_[limit]; }
  bool ConfigWaits() const { return dirtyConfig_; }
  std::uint16_t NewConfig() const { return newConfig_; }

 private:
  void Read(int index);
  void PlaceSlider(Limit limit, int position);
  /// Places the slider where the chip's own value of the limit stands.
  void PlaceSliderHome(Limit limit, int position);
  void ShowConfig(std::uint16_t config);
  /// Reads the EVENT pin when the output is enabled; true when the state changed.
  bool UpdateEvent();

  CSensorBox& box_;
  thermal::Variant chip_;
  std::uint8_t pageSize_;
  std::array<std::uint16_t, 8> values_{};
  std::array<std::uint16_t, CSensorRegisters::kLimits> newLimit_{};
  std::array<bool, CSensorRegisters::kLimits> dirtyLimit_{};
  /// Where each slider stands for the chip's own value.
  std::array<int, CSensorRegisters::kLimits> home_{};
  std::uint16_t newConfig_ = 0;
  bool dirtyConfig_ = false;
  CSensorView view_;
};
