/*
 * Models the sensor's registers. The constructor and PowerOn reset the writable state, and
 * SetTemperature and every accepted register write end in Update, which takes a new measurement
 * and recomputes whether the event is asserted. Read and EventPin only report that stored state.
 * Temperatures are held as signed sixteenths within the 13-bit range, and limits are stored as raw
 * 13-bit fields that Limit sign-extends before each comparison.
 */
#include "boxsim/SimThermalSensor.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::uint16_t kReading = 0x1FFF;
constexpr std::uint16_t kSignBit = 0x1000;
// The range a signed 13-bit field can hold: -4096 to 4095 sixteenths, so a temperature below -256
// °C or above 4095/16 °C is clamped to the nearest end.
constexpr int kLowest = -0x1000;
constexpr int kHighest = 0x0FFF;
// Bits 15-11 are not there; the clear bit acts and reads 0; the status bit is the chip's.
constexpr std::uint16_t kWritableConfig = 0x07FF & ~(CSimThermalSensor::kClearEvent | CSimThermalSensor::kEventStatus);
// Lock bits that a configuration write cannot clear, because Write ORs the current ones back into
// the stored value.
constexpr std::uint16_t kLocks = CSimThermalSensor::kAlarmLock | CSimThermalSensor::kCriticalLock;

// Sign-extends a 13-bit field. For 0x1FF0, bit 12 is set, so the result is 0x1FF0 - 0x2000 = -16,
// which is -1 °C.
int Signed13(std::uint16_t value) {
  const int reading = value & kReading;
  return (reading & kSignBit) ? reading - 0x2000 : reading;
}

}  // namespace

// measured_ is initialised from the clamped surroundings_, which works because the header declares
// surroundings_ before measured_.
CSimThermalSensor::CSimThermalSensor(std::uint16_t deviceRevision, int sixteenths)
    : deviceRevision_(deviceRevision),
      surroundings_(std::clamp(sixteenths, kLowest, kHighest)),
      measured_(surroundings_) {
  PowerOn();
}

void CSimThermalSensor::PowerOn() {
  config_ = 0;
  // After a reset all three limits are 0, so any temperature at or above 0 counts as critical and
  // asserts the event. EventPin still gives none, because kEventEnable is clear.
  std::fill(std::begin(limits_), std::end(limits_), 0);
  latched_ = false;
  wasOutsideWindow_ = false;
  Update();
}

void CSimThermalSensor::SetTemperature(int sixteenths) {
  surroundings_ = std::clamp(sixteenths, kLowest, kHighest);
  Update();
}

int CSimThermalSensor::Limit(Register r) const { return Signed13(limits_[r]); }

// Comparator mode follows the temperature; interrupt mode latches a move out
// of the alarm window until the clear bit is written. The critical limit acts
// as in comparator mode either way. A sensor that is shut down freezes both.
void CSimThermalSensor::Update() {
  // A set shutdown bit returns before measuring, so measured_ and asserted_ keep their last
  // values.
  if (config_ & kShutdown) return;
  measured_ = surroundings_;
  const bool critical = measured_ >= Limit(kCritical);
  const bool outside = measured_ > Limit(kAlarmUpper) || measured_ < Limit(kAlarmLower);
  // The latch is set only on the step from inside the window to outside it. If the clear bit is
  // written while the temperature is still outside, the latch stays clear until the temperature
  // comes back in and then leaves again.
  if ((config_ & kInterruptMode) && outside && !wasOutsideWindow_) latched_ = true;
  wasOutsideWindow_ = outside;
  const bool alarm = (config_ & kInterruptMode) ? latched_ : outside;
  // kCriticalOnly hides the window alarm but never the critical one.
  asserted_ = critical || (alarm && !(config_ & kCriticalOnly));
}

std::uint16_t CSimThermalSensor::Read(unsigned index) const {
  switch (index) {
    case kCapability: return kCapabilities;
    case kConfig:
      // The status bit is reported only while the event output is enabled.
      return static_cast<std::uint16_t>(config_ | (asserted_ && (config_ & kEventEnable) ? kEventStatus : 0));
    case kAlarmUpper:
    case kAlarmLower:
    case kCritical: return limits_[index];
    case kTemperature: {
      std::uint16_t flags = 0;
      // The flags compare measured_ against the limits as they are now, so a shut-down sensor can
      // still show changed flags after a limit write.
      if (measured_ >= Limit(kCritical)) flags |= kAboveCritical;
      if (measured_ > Limit(kAlarmUpper)) flags |= kAboveWindow;
      if (measured_ < Limit(kAlarmLower)) flags |= kBelowWindow;
      // Masking stores a negative reading as a 13-bit two's-complement value: -16 becomes 0x1FF0.
      return static_cast<std::uint16_t>(flags | (measured_ & kReading));
    }
    case kManufacturer: return kManufacturerId;
    case kDevice: return deviceRevision_;
    default: return 0xFFFF;
  }
}

bool CSimThermalSensor::Write(unsigned index, std::uint16_t value) {
  if (index >= kCount) return false;
  const bool alarmLocked = (config_ & kAlarmLock) != 0;
  const bool criticalLocked = (config_ & kCriticalLock) != 0;
  switch (index) {
    case kConfig:
      // The clear bit acts here and is dropped from the stored value, so it reads back as 0.
      if (value & kClearEvent) latched_ = false;
      // Only a power-on reset opens a lock.
      config_ = static_cast<std::uint16_t>((value & kWritableConfig) | (config_ & kLocks));
      break;
    case kAlarmUpper:
    case kAlarmLower:
      // The lock state is read before the switch, so it is the lock as set by earlier writes.
      if (!alarmLocked) limits_[index] = value & kReading;
      break;
    case kCritical:
      if (!criticalLocked) limits_[index] = value & kReading;
      break;
    default: break;
  }
  // Runs for every accepted index, including read-only registers, so the event is re-evaluated
  // even when nothing changed.
  Update();
  return true;
}

std::optional<bool> CSimThermalSensor::EventPin() const {
  if (!(config_ & kEventEnable)) return std::nullopt;
  // For example, an asserted event drives true when active-high and false when active-low, and an
  // idle one drives the opposite level.
  return asserted_ == ((config_ & kActiveHigh) != 0);
}
