/*
 * Entry point of the thermal-sensor plug-in. The one global CThermalApp registers the six device
 * functions under the variant's name when constructed and unregisters them when destroyed.
 * AfterDeviceLoad checks the device properties and only then stores page size, device type code
 * and bus address, which every later Box() and set-device command uses. Read, Verify and Write
 * each run behind the pin test, power the socket up, transfer the range and power it down. The
 * banked variant also passes a bank-select callback to the transfer. The protection and sensor
 * functions need the desktop window and otherwise only tell the user.
 */
#include "ThermalApp.h"

#include "../common/BusHandler.h"
#include "../twinline/TwinlineProtocol.h"
#include "CalvexPlatform.h"
#include "SensorLogic.h"
#include "ThermalProtocol.h"
#include "WriteProtectionPanel.h"
#ifdef CALVEX_THERMAL_DIALOGS
#include "ui/ThermalDialogs.h"
#endif

namespace {

#ifdef CALVEX_THERMAL_KT9140
// The chip is fixed at build time, so each variant builds into its own plug-in with its own name.
constexpr thermal::Variant kVariant = thermal::kKT9140;
#else
constexpr thermal::Variant kVariant = thermal::kKT9120;
#endif

constexpr char kNeedsDesktop[] = "The %s dialog needs the desktop program.";
// The third configuration byte: the socket's pins wired as a two-wire bus.
constexpr int kBusMode = 1;

// The table handed to bus::Register in the constructor; each entry pairs a name with the static
// function that runs it and a description.
const bus::Function kFunctions[] = {
    {"Read", CThermalApp::Read, "Read the device", 9},
    {"Write", CThermalApp::Write, "Write the device", 10},
    {"Verify", CThermalApp::Verify, "Verify the device", 11},
    {"Software Protection", CThermalApp::SoftwareProtection, "Set/Clear the RSWP and also Set the PSWP", 17},
    {"Thermal Sensor", CThermalApp::ThermalSensor, "Read/Set the thermal sensor", 18},
    {"Opens Shorts", CThermalApp::OpensShorts, "Test the pins contact", 19},
};

// The only instance; its constructor performs the registration and its fields hold the state
// shared by the static functions.
CThermalApp theApp;

// The "Bank" property defaults to 0, and BankAddress maps 0 to bank 0 and any other value to bank
// 1.
void SelectOperationBank() { CThermalApp::SelectBank(GetDevPropInt(u"Bank", 0)); }

void TellNeedsDesktop(const char* dialog) { bus::Tell(bus::Text(kNeedsDesktop, dialog), CALVEX_ICON_INFORMATION); }

/// The dialogs need the desktop program's main window; calvex-cli has none.
bool HasDialogs() {
#ifdef CALVEX_THERMAL_DIALOGS
  return CalvexHasDesktopWindow() != 0;
#else
  return false;
#endif
}

}  // namespace

CThermalApp::CThermalApp() { handle_ = bus::Register(kVariant.name, kFunctions, AfterDeviceLoad, kBusMode); }

CThermalApp::~CThermalApp() { bus::Unregister(kVariant.name, handle_); }

// Built afresh from the shared port and the stored device type code on each call, so before a
// successful device load the code is 0.
CSensorBox CThermalApp::Box() { return CSensorBox(theApp.port_, theApp.deviceTypeCode_); }

void CThermalApp::SetDeviceType(std::uint8_t transferSize) { Box().SetDevice(theApp.busAddress_, transferSize); }

void CThermalApp::SelectBank(int bank) {
  // A failed bank switch is only logged; the caller's transfer continues.
  if (!Box().Probe(thermal::BankAddress(bank))) bus::Log(bus::Text(thermal::kBankFailed, bank));
}

void CThermalApp::ReadPass(bool verify) {
  const bus::Range range = bus::OperationRange();
  // A nonzero DeviceSeqRead property reads in chunks of bus::kMaxChunk, otherwise one byte per
  // transfer.
  SetDeviceType(GetDevPropInt(u"DeviceSeqRead", 0) != 0 ? bus::kMaxChunk : 1);
  if (verify) {
    // Before comparing, the buffer's write flag is cleared for every byte of the range.
    for (int i = 0; i < range.size; ++i) BufferWriteFlag(range.bufferStart + i, 0);
  }
  bus::Progress(verify ? bus::kVerifying : bus::kReading, 0);
  bus::Log(bus::Text(verify ? bus::kVerifyingFrom : bus::kReadingFrom, range.start, range.start, range.size));
  // False keeps the high voltage off A0, as ordinary memory access needs.
  Box().PowerUp(false);
  // The banked chip gets the bank-select callback; the single-array chip gets nullptr.
  twinline::TransferRead(range, verify, 1, kVariant.banked ? SelectOperationBank : nullptr);
  Box().PowerDown();
  bus::Progress(bus::kDoneProgress, 100);
}

int CThermalApp::Read() {
  return bus::AfterPinTest(PinsPass, [] { ReadPass(false); });
}

int CThermalApp::Verify() {
  return bus::AfterPinTest(PinsPass, [] { ReadPass(true); });
}

bool CThermalApp::PinsPass() { return theApp.port_.CheckPins(); }

int CThermalApp::Write() { return bus::AfterPinTest(PinsPass, WritePass); }

void CThermalApp::WritePass() {
  const bus::Range range = bus::OperationRange();
  // The write page is derived from the stored page size and the DevicePageMode property.
  const int page = twinline::WritePage(theApp.pageSize_, GetDevPropInt(u"DevicePageMode", 0));
  bus::Progress(bus::kWriting, 0);
  bus::Log(bus::Text(bus::kProgrammingFrom, range.start, range.start, range.size));
  Box().PowerUp(false);
  twinline::TransferWrite(range, page, 1, kVariant.banked ? SelectOperationBank : nullptr);
  Box().PowerDown();
  bus::Progress(bus::kDoneProgress, 100);
}

int CThermalApp::SoftwareProtection() {
  // Without the desktop window the user is told and 0 is returned before anything touches the
  // socket.
  if (!HasDialogs()) {
    TellNeedsDesktop("software protection");
    return 0;
  }
  CSensorBox box = Box();
  // The page size is narrowed to the byte that protection commands restore after each command.
  CWriteProtection protection(box, kVariant, static_cast<std::uint8_t>(theApp.pageSize_));
  CWriteProtectionPanel panel(protection);
  panel.Open();
#ifdef CALVEX_THERMAL_DIALOGS
  CThermalDialogs::ShowSoftProtect(panel, kVariant);
#endif
  return 1;
}

int CThermalApp::ThermalSensor() {
  if (!HasDialogs()) {
    TellNeedsDesktop("thermal sensor");
    return 0;
  }
  CSensorBox box = Box();
  CSensorLogic logic(box, kVariant, static_cast<std::uint8_t>(theApp.pageSize_));
  // When the sensor logic refuses to open, 0 is returned and no dialog is shown.
  if (!logic.MayOpen()) return 0;
#ifdef CALVEX_THERMAL_DIALOGS
  CThermalDialogs::ShowSensor(logic, kVariant);
#endif
  return 1;
}

int CThermalApp::OpensShorts() {
  return bus::AfterPinTest(PinsPass, [] { bus::Log(bus::kPinTestPassed); });
}

int CThermalApp::AfterDeviceLoad() {
  // The supply keys must all be there before their values are compared.
  if (IsDeviceProperty(u"MaxVCC") && IsDeviceProperty(u"MinVCC") && !IsDeviceProperty(u"TypVCC")) {
    bus::Tell(thermal::kNoTypVcc, CALVEX_ICON_NONE);
    return 0;
  }
  unsigned maxMv = 0;
  if (!bus::CheckSupply(maxMv)) return 0;
  const unsigned minMv = bus::Millivolts(GetDevPropDouble(u"MinVCC", 0));
  const unsigned typMv = bus::Millivolts(GetDevPropDouble(u"TypVCC", 0));
  // The typical supply must lie within the checked maximum and the minimum, both in millivolts.
  if (typMv > maxMv || typMv < minMv) {
    bus::Tell(thermal::kTypOutside, CALVEX_ICON_NONE);
    return 0;
  }
  unsigned pageSize = 0;
  if (!bus::CheckPageSize(pageSize)) return 0;
  if (!IsDeviceProperty(u"MemorySize")) {
    bus::Tell(bus::kNoMemorySize, CALVEX_ICON_NONE);
    return 0;
  }
  if (kVariant.banked) {
    if (!IsDeviceProperty(u"BankSize")) {
      bus::Tell(thermal::kNoBankSize, CALVEX_ICON_NONE);
      return 0;
    }
    const int banks = GetDevPropInt(u"BankSize", 0);
    // The banked chip must declare exactly thermal::kBanks (2) banks; the message shows the
    // property text and the number it was read as.
    if (banks != thermal::kBanks) {
      bus::Tell(bus::Text(thermal::kBadBankSize, bus::Narrow(GetDevPropString(u"BankSize", 0)).c_str(), banks),
                CALVEX_ICON_NONE);
      return 0;
    }
  }
  // Stored only after every check has passed, so a rejected device leaves the earlier settings in
  // place.
  theApp.pageSize_ = pageSize;
  theApp.deviceTypeCode_ = thermal::kDeviceTypeCode;
  theApp.busAddress_ = thermal::kArrayAddress;
  SetDeviceType(static_cast<std::uint8_t>(pageSize));
  return 1;
}
