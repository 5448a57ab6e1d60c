/*
 * Ties the ribbon's operation controls to the current device's settings. Edit fields are driven by
 * the kFields table. Their text is read as hex, passed to the field's range check, written with
 * DevicePropertySet and mirrored in the properties pane. The idle-time UpdatePass pushes edited
 * values in, or writes refused ones back as the stored value. The three check boxes follow
 * kCheckBoxes: they are enabled only where the device reports the feature, Click flips their
 * setting, and Reset fills everything from a newly loaded device.
 */
#include "app/commands/OperationFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/commands/CommandIds.h"
#include "app/text/Format.h"
#include "app/host/Host.h"
#include "device/DeviceDocument.h"
#include "device/RangeChecks.h"
#include "include/CalvexApi.h"

using calvex::Format;

struct COperationFields::Field {
  int id;
  const char16_t* key;
  // Range check run on the parsed value before anything is stored; false leaves the setting
  // unchanged.
  bool (*check)(const CObjProperties&, std::int32_t);
  /// Fields of the Buffer and bank: enabled only with a loaded device.
  bool needsDevice;
  /// The properties-pane item the field keeps up to date, if any.
  const char16_t* paneItem;
  // Takes the value twice: kAddressFormat shows 4096 as "4096 (0x1000)".
  const char16_t* paneFormat;
};

namespace {

constexpr char16_t kAddressFormat[] = u"%d (0x%04X)";

// In the order of the update pass.
constexpr COperationFields::Field kFields[] = {
    {cmd::kDeviceStart, u"DeviceStartAddress", checks::DeviceStartAddress, false, u"Device start address",
     kAddressFormat},
    {cmd::kBlockSize, u"DeviceSize", checks::DeviceSize, false, u"Device size block", kAddressFormat},
    {cmd::kBufferStart, u"DeviceBufferStartAddress", checks::DeviceBufferStart, false, u"Buffer start address",
     kAddressFormat},
    {cmd::kFillStart, u"BufferStartAddress", checks::FillStartAddress, true, nullptr, nullptr},
    {cmd::kFillSize, u"BufferSize", checks::FillSize, true, nullptr, nullptr},
    {cmd::kFillValue, u"BufferValue", checks::FillValue, true, nullptr, nullptr},
    {cmd::kBank, u"Bank", checks::Bank, true, u"Bank", u"%u"},
};

struct CheckBoxField {
  int id;
  const char16_t* key;
  const char16_t* paneItem;
};

constexpr CheckBoxField kCheckBoxes[] = {
    {cmd::kSequentialRead, u"DeviceSeqRead", u"Sequential read"},
    {cmd::kPageMode, u"DevicePageMode", u"Page mode"},
    {cmd::kWriteProtect, u"DeviceWriteProtect", u"Write Protect"},
};

constexpr char16_t kSeqReadMissing[] = u"The sequential read feature is not available";
constexpr char16_t kSeqReadAvailable[] = u"Specifies if the read operations are in sequential mode";
constexpr char16_t kPageModeAvailable[] = u"Specifies if the read/write operations are in sequential/page mode";
constexpr char16_t kPageModeMissing[] = u"The page mode feature is not available";
constexpr char16_t kWriteProtectMissing[] = u"The write protect device feature is not available";
constexpr char16_t kWriteProtectAvailable[] = u"Specifies if the write protect device feature is enabled";

const CheckBoxField* CheckBoxOf(int id) {
  for (const CheckBoxField& box : kCheckBoxes) {
    if (box.id == id) return &box;
  }
  return nullptr;
}

// Volts in hundredths, to the nearest: a reading such as 3.3 is a hair below
// 3.30 in binary and would otherwise come out as 329.
int Hundredths(double volts) {
  const double scaled = std::round(volts * 100.0);
  // NaN fails both comparisons and becomes INT_MIN; values past the int range are clamped, since
  // converting them with the cast would be undefined.
  if (!(scaled > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (!(scaled < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(scaled);
}

}  // namespace

std::int32_t COperationFields::Read(std::u16string_view text) {
  std::uint64_t value = 0;
  for (const char16_t c : text) {
    int digit = 0;
    if (c >= u'0' && c <= u'9')
      digit = c - u'0';
    else if (c >= u'a' && c <= u'f')
      digit = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
      digit = c - u'A' + 10;
    else
      break;
    // Clamping at each step keeps the 64-bit value from overflowing, however long the text is.
    // E.g. "1F" gives 31, and "0x10" stops at 'x' and gives 0.
    value = std::min<std::uint64_t>(value * 16 + static_cast<std::uint64_t>(digit), 0xFFFFFFFFu);
  }
  // Values with bit 31 set come out negative: FFFFFFFF becomes -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

const COperationFields::Field* COperationFields::FieldOf(int id) {
  for (const Field& field : kFields) {
    if (field.id == id) return &field;
  }
  return nullptr;
}

bool COperationFields::IsEditField(int id) { return FieldOf(id) != nullptr; }

bool COperationFields::IsCheckBox(int id) { return CheckBoxOf(id) != nullptr; }

bool COperationFields::Apply(const Field& field, CObjProperties& device, std::int32_t value) {
  // A refused value touches neither the device nor the pane.
  if (!field.check(device, value)) return false;
  // Stored as decimal text, whatever base the field shows.
  DevicePropertySet(field.key, Format(u"%d", value).c_str());
  if (field.paneItem) {
    Host().PropertiesPane().SetWorkingValue({field.paneItem, Format(field.paneFormat, value, value), {}});
  }
  return true;
}

void COperationFields::Commit(int id) {
  const Field* field = FieldOf(id);
  CDeviceDocument* device = Host().CurrentDevice();
  // Nothing happens for an id outside kFields, with no device, or when the frame lacks the
  // control.
  if (!field || !device || !port_.HasField(id)) return;
  Apply(*field, device->Properties(), Read(port_.FieldText(id)));
}

void COperationFields::UpdateField(const Field& field, bool deviceLoaded) {
  if (!port_.HasField(field.id)) return;
  // Buffer and bank fields are disabled without a device and skip the rest of the pass.
  if (field.needsDevice) {
    port_.EnableField(field.id, deviceLoaded);
    if (!deviceLoaded) return;
  }
  CDeviceDocument* device = Host().CurrentDevice();
  if (!device) return;
  const std::int32_t value = Read(port_.FieldText(field.id));
  const std::int32_t stored = device->Properties().IntOf(field.key);
  // Only a change is applied, so an untouched field costs no write on each idle pass.
  if (value == stored) return;
  // A refused value is replaced by the stored one in hex; e.g. 4096 shows as "1000".
  if (!Apply(field, device->Properties(), value)) port_.SetFieldText(field.id, Format(u"%X", stored));
}

void COperationFields::UpdateCheckBox(int id) {
  if (!port_.HasField(id)) return;
  const CDeviceDocument* device = Host().CurrentDevice();
  const bool available = device && Available(id, device->Properties());
  port_.EnableField(id, available);
  // available is false without a device, so the && stops before device is used; a missing feature
  // shows unticked.
  port_.CheckField(id, available && device->Properties().IntOf(CheckBoxOf(id)->key) != 0);
}

void COperationFields::UpdatePass(bool deviceLoaded) {
  for (const Field& field : kFields) UpdateField(field, deviceLoaded);
  for (const CheckBoxField& box : kCheckBoxes) UpdateCheckBox(box.id);
}

bool COperationFields::Available(int id, const CObjProperties& device) {
  // Sequential read exists unless NoSequentialRead is present at all; page mode needs a PageSize
  // above 1; write protect exists unless NoWPFeature is exactly 1.
  switch (id) {
    case cmd::kSequentialRead: return device.Find(u"NoSequentialRead") == nullptr;
    case cmd::kPageMode: return device.IntOf(u"PageSize") > 1;
    case cmd::kWriteProtect: return device.IntOf(u"NoWPFeature") != 1;
    default: return false;
  }
}

std::optional<CPropertyItem> COperationFields::CheckBoxItem(int id, const CObjProperties& device, bool ticked) {
  const CheckBoxField* box = CheckBoxOf(id);
  if (!box) return std::nullopt;
  const char16_t* description = nullptr;
  switch (id) {
    case cmd::kSequentialRead: description = Available(id, device) ? kSeqReadAvailable : kSeqReadMissing; break;
    case cmd::kPageMode: {
      const std::int32_t page = device.IntOf(u"PageSize");
      // A PageSize above 1 gives the page-mode text, exactly 1 gives the sequential-read text, and
      // anything else gives the missing text.
      description = page > 1 ? kPageModeAvailable : page == 1 ? kSeqReadAvailable : kPageModeMissing;
      break;
    }
    default: description = Available(id, device) ? kWriteProtectAvailable : kWriteProtectMissing; break;
  }
  CPropertyItem item{box->paneItem, {}, description};
  item.checkBox = true;
  item.checked = ticked;
  return item;
}

void COperationFields::Click(int id) {
  const CheckBoxField* box = CheckBoxOf(id);
  CDeviceDocument* device = Host().CurrentDevice();
  if (!box || !device) return;
  const std::int32_t old = device->Properties().IntOf(box->key);
  // XOR with 1 flips bit 0, so 0 becomes 1 and 1 becomes 0.
  DevicePropertySet(box->key, Format(u"%d", old ^ 1).c_str());
  // old == 0 is the new, ticked state that the pane item shows.
  if (const auto item = CheckBoxItem(id, device->Properties(), old == 0))
    Host().PropertiesPane().SetWorkingValue(*item);
}

void COperationFields::SliderMoved(int position) {
  // Position 330 gives 3.30, shown as "Supply VCC = 3.30 V" and stored as "3.30V".
  const double volts = position / 100.0;
  Host().PropertiesPane().SetWorkingValue({kVccPaneItem, Format(kVccPaneFormat, volts), kVccPaneDescription});
  DevicePropertySet(u"DeviceVcc", Format(kVccValue, volts).c_str());
  if (port_.HasField(cmd::kVccLabel)) port_.SetFieldText(cmd::kVccLabel, Format(kVccLabel, volts));
}

void COperationFields::Reset() {
  for (const int id : {cmd::kDeviceStart, cmd::kBlockSize, cmd::kBufferStart, cmd::kFillStart, cmd::kFillSize,
                       cmd::kVccSlider, cmd::kVccLabel}) {
    // Any missing control ends Reset before anything is written.
    if (!port_.HasField(id)) return;
  }
  const CDeviceDocument* device = Host().CurrentDevice();
  if (!device) return;
  const CObjProperties& properties = device->Properties();
  // The full memory size in hex, e.g. 8192 as "2000", fills both the block and fill sizes, with
  // both start fields set to 0.
  const std::u16string memorySize = Format(u"%X", properties.IntOf(u"MemorySize"));
  port_.SetFieldText(cmd::kDeviceStart, u"0");
  port_.SetFieldText(cmd::kBlockSize, memorySize);
  port_.SetFieldText(cmd::kBufferStart, u"0");
  port_.SetFieldText(cmd::kFillStart, u"0");
  port_.SetFieldText(cmd::kFillSize, memorySize);
  const double vcc = properties.RealOf(u"DeviceVcc");
  port_.SetFieldText(cmd::kVccLabel, Format(kVccLabel, vcc));
  // The slider spans MinVCC to MaxVCC in hundredths, with its thumb at DeviceVcc; rounding makes
  // 3.3 V land on 330.
  port_.SetSlider(cmd::kVccSlider, Hundredths(properties.RealOf(u"MinVCC")), Hundredths(properties.RealOf(u"MaxVCC")),
                  Hundredths(vcc));
}
