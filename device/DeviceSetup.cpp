/*
 * Checks a loaded description's device values, appends the derived operation properties to it,
 * fills a device group and a "Working conditions" group in the properties pane, and sizes the DUT
 * buffer. Each check reads a value and, when it is out of range, shows a message and fails with
 * the reported error. Pane items and properties added before that point stay. The order of steps
 * matters: an absent PageSize is appended as 0 before the page-mode step reads it back, and the
 * buffer is resized only after every value has passed, then observers hear of the new word size.
 */
#include "device/DeviceSetup.h"

#include <new>

#include "app/text/Format.h"
#include "app/host/Host.h"
#include "app/host/ReportedError.h"

using calvex::Format;

namespace setup {

namespace {

// Set-up reads single values only: a list has no text and reads as 0.
const std::u16string& TextOf(const CObjProperties& properties, std::u16string_view key) {
  // A function-local static, so a missing key can still be answered with a reference that outlives
  // the call.
  static const std::u16string empty;
  const CObjProperty* p = properties.Find(key);
  return p ? p->value.Text() : empty;
}

std::int32_t IntOf(const CObjProperties& properties, std::u16string_view key) {
  return calvex::ReadInt(TextOf(properties, key));
}

double RealOf(const CObjProperties& properties, std::u16string_view key) {
  return calvex::ReadReal(TextOf(properties, key));
}

// Fills the message with the offending text and reports it. Per the set-up contract the report
// fails, so a caller's next line runs only for accepted values.
void Refuse(const char16_t* message, const std::u16string& text) { Host().ReportError(Format(message, text)); }

CPropertyItem Item(std::u16string name, std::u16string value, std::u16string description) {
  return {std::move(name), std::move(value), std::move(description)};
}

// A check box carries no value text; its state lives only in checked and enabled.
CPropertyItem CheckBox(std::u16string name, bool ticked, std::u16string description, bool enabled) {
  CPropertyItem item{std::move(name), {}, std::move(description)};
  item.checkBox = true;
  item.checked = ticked;
  item.enabled = enabled;
  return item;
}

// The literal goes through the same line parser as the description, so name and value are split
// exactly as a loaded line would be.
void Append(CObjProperties& properties, std::u16string_view line, const char16_t* comment) {
  properties.AddParsed(line, comment);
}

}  // namespace

void SetUpDevice(CObjProperties& properties, CPropertiesModel& pane, CBuffer& dut) {
  // Fails before any property or pane item is touched, and without showing a message of its own.
  if (Host().Ui() == nullptr) throw CReportedError();  // the pane lives in the main window
  // The group name uses the same "DUT/BUFFER: " prefix as the document title.
  const std::u16string device = kDeviceGroupPrefix + TextOf(properties, u"Name");
  pane.AddGroup(device);
  pane.AddGroupItem(
      device, Item(u"Manufacturer", TextOf(properties, u"Manufacturer"), u"Specifies the company who builds the part"));

  const std::int32_t memorySize = IntOf(properties, u"MemorySize");
  // Accepted range is 1 to kMaxMemorySize words: "MemorySize = 0" is refused, while "1024" passes.
  if (memorySize < 1 || memorySize > kMaxMemorySize) Refuse(kMemorySizeMessage, TextOf(properties, u"MemorySize"));
  pane.AddGroupItem(device,
                    Item(u"MemorySize", Format(u"%u", memorySize), u"Specifies the size of the memory in words/bytes"));

  const std::int32_t wordSize = IntOf(properties, u"WordSize");
  if (wordSize < 1 || wordSize > 32) Refuse(kWordSizeMessage, TextOf(properties, u"WordSize"));
  pane.AddGroupItem(device, Item(u"WordSize", Format(u"%u", wordSize), u"Specifies the size of the word in bits"));

  // PageSize is optional. When present it must be a single value from 1 to 256; a list is refused
  // outright because its Text() is empty.
  if (const CObjProperty* pageSize = properties.Find(u"PageSize")) {
    const std::int32_t size = calvex::ReadInt(pageSize->value.Text());
    if (pageSize->value.IsList() || size < 1 || size > 256) Refuse(kPageSizeMessage, pageSize->value.Text());
    pane.AddGroupItem(device, Item(u"PageSize", Format(u"%d", size), u"Specifies the size of the page in bytes"));
  } else {
    // Appending "PageSize = 0" makes later reads, including the page-mode step below, see page
    // mode as unavailable.
    Append(properties, u"PageSize = 0", u"The device does not have the write in page mode feature");
    pane.AddGroupItem(device,
                      Item(u"PageSize", u"not available", u"The device does not have the write in page mode feature"));
  }

  const double maxVcc = RealOf(properties, u"MaxVCC");
  // The negated form also refuses a value for which both comparisons are false, such as NaN.
  // Accepted values are 1.7 to 5.6 inclusive.
  if (!(maxVcc >= 1.7 && maxVcc <= 5.6)) Refuse(kMaxVccMessage, TextOf(properties, u"MaxVCC"));
  pane.AddGroupItem(device, Item(u"MaxVCC", Format(u"%1.2f V", maxVcc), u"Specifies the maximum power supply voltage"));

  const double minVcc = RealOf(properties, u"MinVCC");
  if (!(minVcc >= 1.7 && minVcc <= 5.5)) Refuse(kMinVccMessage, TextOf(properties, u"MinVCC"));
  pane.AddGroupItem(device, Item(u"MinVCC", Format(u"%1.2f V", minVcc), u"Specifies the minimum power supply voltage"));

  // Without TypVCC the working voltage is derived from MaxVCC: MaxVCC 5.0 gives 3.20 V.
  double vcc = maxVcc - 1.8;
  if (properties.Find(u"TypVCC")) {
    vcc = RealOf(properties, u"TypVCC");
    // TypVCC must lie within the MinVCC..MaxVCC bounds just checked; the message shows both
    // bounds.
    if (!(vcc >= minVcc && vcc <= maxVcc)) {
      Host().ReportError(Format(kTypVccMessage, TextOf(properties, u"TypVCC"), minVcc, maxVcc));
    }
  }

  pane.AddGroup(kWorkingGroup);
  pane.AddGroupItem(kWorkingGroup,
                    Item(u"Device VCC", Format(u"%1.2f V", vcc), u"Specifies the DUT power supply voltage"));
  // Produces a line such as "DeviceVcc = 3.20V", which the value parser reads as one bare word.
  Append(properties, Format(u"%s = %1.2fV", u"DeviceVcc", vcc), u"Specifies the current power supply voltage");

  pane.AddGroupItem(kWorkingGroup,
                    Item(u"Device start address", u"0", u"Specifies the start address for device operations"));
  Append(properties, u"DeviceStartAddress = 0", u"Specifies the device start address for device operations");

  // The block size is shown in decimal and hex, so 1024 displays as "1024 (0x0400)". The appended
  // DeviceSize uses decimal only.
  pane.AddGroupItem(kWorkingGroup, Item(u"Device size block", Format(u"%d (0x%04X)", memorySize, memorySize),
                                        u"Specifies the block size for device operations"));
  Append(properties, Format(u"%s = %d", u"DeviceSize", memorySize), u"Specifies the block size for device operations");

  pane.AddGroupItem(kWorkingGroup,
                    Item(u"Buffer start address", u"0", u"Specifies the buffer start address for device operations"));
  Append(properties, u"DeviceBufferStartAddress = 0", u"Specifies the buffer start address for device operations");

  // The mere presence of NoSequentialRead disables the feature, whatever its value.
  const bool noSeqRead = properties.Find(u"NoSequentialRead") != nullptr;
  const char16_t* seqRead = noSeqRead ? u"The read in sequential mode feature is not available"
                                      : u"Specifies if the read operations are in sequential mode";
  pane.AddGroupItem(kWorkingGroup, CheckBox(u"Sequential read", !noSeqRead, seqRead, !noSeqRead));
  // The appended value is 1 either way; only the pane item's state and its description differ.
  Append(properties, u"DeviceSeqRead = 1", seqRead);

  // PageSize always exists by now, either from the description or as the appended 0. For accepted
  // values the ticked (non-zero) and enabled (≥1) tests agree.
  const std::int32_t page = properties.IntOf(u"PageSize");
  const char16_t* pageMode = page != 0 ? u"Specifies if the write operations are in page mode"
                                       : u"The write in page mode feature is not available";
  pane.AddGroupItem(kWorkingGroup, CheckBox(u"Page mode", page != 0, pageMode, page >= 1));
  Append(properties, u"DevicePageMode = 1", pageMode);

  // Unlike NoSequentialRead, this flag counts only when its value reads as 1; an absent key reads
  // as 0.
  const bool noWp = properties.IntOf(u"NoWPFeature") == 1;
  const char16_t* wpEnabled = u"Specifies if the write protect device feature is enabled";
  pane.AddGroupItem(kWorkingGroup,
                    CheckBox(u"Write Protect", false,
                             noWp ? u"The write protect device feature is not available" : wpEnabled, !noWp));
  Append(properties, u"DeviceWriteProtect = 0", wpEnabled);

  // BankSize is only range-checked, and no property is appended for it. The pane item starts at
  // bank 0.
  if (properties.Find(u"BankSize")) {
    const std::int32_t banks = IntOf(properties, u"BankSize");
    if (banks < 1 || banks > 256) Refuse(kBankSizeMessage, TextOf(properties, u"BankSize"));
    pane.AddGroupItem(kWorkingGroup, Item(u"Bank", u"0", u"Specifies the current memory bank"));
  }

  // The resize comes last, so a value refused above leaves the buffer untouched. An allocation
  // failure, possible near the 512M limit, becomes a reported error.
  try {
    dut.Resize(static_cast<std::uint32_t>(memorySize));
  } catch (const std::bad_alloc&) {
    Refuse(kNoMemoryMessage, TextOf(properties, u"MemorySize"));
  }
  dut.SetWordSize(wordSize);
  // Observers are notified only after the new word size is stored.
  dut.Notify(kHintWordSizeChanged, nullptr);
}

}  // namespace setup
