/*
 * Holds the sensor dialog's state and reaches the chip through a CSensorBox. Open clears
 * everything, powers the chip, selects the sensor address and reads the registers of kOpeningOrder
 * into values_. The user's edits only stage values in newLimit_ and newConfig_ with dirty flags.
 * The next Tick writes whatever is dirty, rereads the changing registers and rebuilds every view
 * text from the fresh values. home_ records each limit's slider position for the chip's own value,
 * so a repaint at that position stages nothing, and Close reselects the memory array and powers
 * down.
 */
#include "SensorLogic.h"

#include <algorithm>
#include <cmath>

namespace {

using Registers = CSensorRegisters;

constexpr char kPowerUp[] = "Power up the DUT with %3.1fV";
constexpr char kPowerDown[] = "Power down the DUT";
constexpr char kRetryAfterPinTest[] = "Please retry the command after a successful Opens Shorts operation";
constexpr char kTemperature[] =
    "%02.4f \xB0"
    "C";
constexpr char kLimit[] =
    "%02.2f \xB0"
    "C";
constexpr char kDegrees[] =
    "%02d \xB0"
    "C";
constexpr char kHex[] = "0x%04X";
// Indexed by CSensorView's event state.
constexpr const char* kEventTexts[] = {"EVENT disabled", "EVENT high", "EVENT low"};
// Open reads these eight registers, with the limits and configuration first and the temperature
// last.
constexpr std::uint8_t kOpeningOrder[] = {
    Registers::kCritical,   Registers::kAlarmUpper,     Registers::kAlarmLower,     Registers::kConfig,
    Registers::kCapability, Registers::kManufacturerId, Registers::kDeviceRevision, Registers::kTemperature};
// Ticks reread only these five registers; capability, manufacturer ID and revision stay as Open
// read them.
constexpr std::uint8_t kTickOrder[] = {Registers::kTemperature, Registers::kCritical, Registers::kAlarmUpper,
                                       Registers::kAlarmLower, Registers::kConfig};
constexpr int kEventEnabledBit = 3;
constexpr int kEventAssertedBit = 4;
constexpr int kHighestConfigBit = 10;

// Converts a loop index to the Limit enumeration that indexes the slider and view arrays.
CSensorRegisters::Limit LimitAt(int i) { return static_cast<CSensorRegisters::Limit>(i); }

}  // namespace

std::u16string CSensorLogic::TemperatureText(float degrees) {
  return bus::Text(kTemperature, static_cast<double>(degrees));
}

std::u16string CSensorLogic::LimitText(float degrees) { return bus::Text(kLimit, static_cast<double>(degrees)); }

std::u16string CSensorLogic::DegreesText(int degrees) { return bus::Text(kDegrees, degrees); }

void CSensorLogic::Read(int index) {
  // When the pipes do not open, the previous value stays in values_.
  if (const std::optional<std::uint16_t> value = box_.ReadRegister(index)) {
    values_[static_cast<std::size_t>(index)] = *value;
  }
}

void CSensorLogic::PlaceSlider(Limit limit, int position) {
  // Moves the slider and its degree caption only; home_ is left where it was.
  view_.sliders[limit] = position;
  view_.sliderTexts[limit] = DegreesText(Registers::SliderDegrees(position));
}

void CSensorLogic::PlaceSliderHome(Limit limit, int position) {
  home_[limit] = position;
  PlaceSlider(limit, position);
}

void CSensorLogic::ShowConfig(std::uint16_t config) {
  view_.hysteresis = CSensorSentences::Hysteresis(config);
  view_.configLines = CSensorSentences::ConfigLines(config);
}

bool CSensorLogic::MayOpen() {
  if (box_.Port().CheckPins()) return true;
  box_.Port().Log(bus::Text("%s", kRetryAfterPinTest));
  return false;
}

void CSensorLogic::Open() {
  // Pending writes and the whole view are cleared first, so nothing staged before a reopen is
  // written.
  dirtyLimit_ = {};
  dirtyConfig_ = false;
  view_ = CSensorView();
  // The thermometer, sliders and EVENT text get placeholder values that stand if the reads below
  // fail.
  view_.thermometer = Registers::ThermometerPosition(0);
  view_.thermometerText = DegreesText(Registers::ThermometerDegrees(0));
  for (int i = 0; i < Registers::kLimits; ++i) PlaceSliderHome(LimitAt(i), 0);
  view_.eventText = bus::Text("%s", kEventTexts[CSensorView::kEventDisabled]);

  const int supplyMv = box_.Port().DeviceVccMv();
  box_.Port().Log(bus::Text(kPowerUp, supplyMv / 1000.0));
  // The chip is powered without the high voltage on A0 and then given its start-up time before the
  // first command.
  box_.PowerUp(false);
  box_.Port().Pause(kPowerUpMs);
  // The sensor is selected without checking the box's echo.
  box_.SetDevice(Registers::kBusAddress, CSensorBox::kRegisterBytes, false);
  for (const std::uint8_t index : kOpeningOrder) Read(index);
  view_.capability = bus::Text(kHex, Value(Registers::kCapability));
  view_.manufacturerId = bus::Text(kHex, Value(Registers::kManufacturerId));
  view_.deviceRevision = bus::Text(kHex, Value(Registers::kDeviceRevision));

  // The waiting value of a limit is the chip's own, and its slider stands at
  // the whole degree below it, so that showing it never writes it back.
  for (std::size_t i = 0; i < Registers::kLimits; ++i) {
    newLimit_[i] = Value(Registers::kLimitRegister[i]);
    // A limit value that is not valid leaves its slider home at 0.
    if (Registers::IsValid(newLimit_[i])) {
      PlaceSliderHome(LimitAt(static_cast<int>(i)), Registers::SliderPosition(Registers::Temperature(newLimit_[i])));
    }
  }
  // The pending configuration starts as the chip's own, so no bit waits to be written.
  newConfig_ = Value(Registers::kConfig);
}

bool CSensorLogic::UpdateEvent() {
  CSensorView::EventState state = CSensorView::kEventDisabled;
  // The pin is read only when the last-read configuration has the EVENT output enabled. Otherwise
  // the state is disabled without touching the box.
  if (Value(Registers::kConfig) >> kEventEnabledBit & 1) {
    state = box_.EventPinHigh() ? CSensorView::kEventHigh : CSensorView::kEventLow;
  }
  if (state == view_.eventState) return false;
  view_.eventState = state;
  view_.eventText = bus::Text("%s", kEventTexts[state]);
  return true;
}

bool CSensorLogic::Tick() {
  // Staged values are written before the reads, so this tick's reread shows them. Each dirty flag
  // is cleared after its write, whether or not the chip acknowledged.
  for (std::size_t i = 0; i < Registers::kLimits; ++i) {
    if (!dirtyLimit_[i]) continue;
    box_.WriteRegister(Registers::kLimitRegister[i], newLimit_[i]);
    dirtyLimit_[i] = false;
  }
  if (dirtyConfig_) {
    box_.WriteRegister(Registers::kConfig, newConfig_);
    dirtyConfig_ = false;
  }
  for (const std::uint8_t index : kTickOrder) Read(index);

  const float temperature = Registers::Temperature(Value(Registers::kTemperature));
  view_.temperature = TemperatureText(temperature);
  for (std::size_t i = 0; i < Registers::kLimits; ++i) {
    // What waits from now on starts from what the chip holds.
    newLimit_[i] = Value(Registers::kLimitRegister[i]);
    const float limit = Registers::Temperature(newLimit_[i]);
    view_.limits[i] = LimitText(limit);
    // Sliders are re-homed on the values read back, which replace the staged values already
    // written above.
    PlaceSliderHome(LimitAt(static_cast<int>(i)), Registers::SliderPosition(limit));
  }
  newConfig_ = Value(Registers::kConfig);
  view_.config = bus::Text(kHex, newConfig_);
  // The EVENT state is judged from the configuration just reread.
  const bool eventChanged = UpdateEvent();
  view_.temperatureLines = CSensorSentences::TemperatureLines(Value(Registers::kTemperature));
  ShowConfig(Value(Registers::kConfig));
  view_.capabilityLines = CSensorSentences::CapabilityLines(chip_, Value(Registers::kCapability));
  view_.resolution = CSensorSentences::Resolution(Value(Registers::kCapability));
  view_.thermometer = Registers::ThermometerPosition(temperature);
  view_.thermometerText = DegreesText(Registers::ThermometerDegrees(temperature));
  return eventChanged;
}

void CSensorLogic::SliderMoved(Limit limit, int position) {
  // An unknown limit is ignored, and the position is clamped to the scale, 0 to kScaleTop.
  if (limit < 0 || limit >= Registers::kLimits) return;
  position = std::clamp(position, 0, Registers::kScaleTop);
  PlaceSlider(limit, position);
  if (position == home_[limit]) {
    // Where the chip's own value stands, which every repaint reports until
    // the user moves the slider: that value, unchanged.
    newLimit_[limit] = Value(Registers::kLimitRegister[limit]);
    dirtyLimit_[limit] = false;
    return;
  }
  const int degrees = Registers::SliderDegrees(position);
  // A position whose whole degrees match the floor of the waiting limit stages nothing. With 25.75
  // waiting, a slider at 25 leaves it as it is.
  if (static_cast<float>(degrees) == std::floor(Registers::Temperature(newLimit_[limit]))) return;
  // When Encode refuses the degrees, the waiting value and flag are kept.
  if (const std::optional<std::uint16_t> value = Registers::Encode(static_cast<float>(degrees))) {
    newLimit_[limit] = *value;
    dirtyLimit_[limit] = true;
  }
}

void CSensorLogic::WriteRegisters(const std::array<std::u16string, CSensorRegisters::kLimits>& texts) {
  for (std::size_t i = 0; i < Registers::kLimits; ++i) {
    const std::optional<std::uint16_t> value = Registers::ParseLimit(texts[i]);
    // A text that does not parse leaves that limit's waiting value and flag unchanged.
    if (!value) continue;
    newLimit_[i] = *value;
    dirtyLimit_[i] = true;
    // The slider moves to the new value, but its home stays at the chip's value.
    PlaceSlider(LimitAt(static_cast<int>(i)), Registers::SliderPosition(Registers::Temperature(*value)));
  }
}

bool CSensorLogic::ToggleConfigBit(int bit) {
  // Bit 4 is the chip's own report of the EVENT pin.
  if (bit < 0 || bit > kHighestConfigBit || bit == kEventAssertedBit) return false;
  // Clicks within one tick add up.
  newConfig_ = static_cast<std::uint16_t>(newConfig_ ^ (1u << bit));
  // The flag compares with the chip's last-read configuration, so two clicks on one bit within a
  // tick cancel out. For example, 0x0008 toggled at bit 0 twice is 0x0008 again, and nothing
  // waits.
  dirtyConfig_ = newConfig_ != Value(Registers::kConfig);
  ShowConfig(newConfig_);
  return true;
}

void CSensorLogic::Close() {
  box_.Port().Log(bus::Text("%s", kPowerDown));
  // The memory array is selected again with the page size given at construction, checking the
  // box's echo, before the socket is powered down.
  box_.SetDevice(thermal::kArrayAddress, pageSize_);
  box_.PowerDown();
}
