// The host side of the plug-in API and of the plug-ins' platform services.
// Nothing may leave these functions by exception except the reported error of
// DevicePropertySet, which ends the running device function.
#include <string>
#include <string_view>

#include "app/host/BoxFunctions.h"
#include "app/host/Host.h"
#include "app/host/ReportedError.h"
#include "app/text/Format.h"
#include "device/DeviceDocument.h"
#include "include/CalvexApi.h"
#include "include/CalvexPlatform.h"

namespace {

// A null pointer from a plug-in becomes an empty view, so every entry point below accepts null
// names and texts.
std::u16string_view View(const char16_t* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

// Has static storage, so the pointer GetDevPropComment returns stays valid after the call.
const char16_t kEmpty[] = u"";

// Null when no device document is open or the current one has no property of that name.
const CObjProperty* Find(const char16_t* name) {
  const CDeviceDocument* doc = Host().CurrentDevice();
  return doc ? doc->Properties().Find(View(name)) : nullptr;
}

// Item i of a list property, or none when the index is outside the list.
const CObjPropertyValue* Item(const CObjProperty& property, int index) {
  const auto& items = property.value.Items();
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
  return &items[static_cast<std::size_t>(index)];
}

// A negative index becomes a huge unsigned value, so one comparison rejects both ends: -1 turns
// into 4294967295 and fails against any buffer size.
bool InBuffer(int index) { return static_cast<std::uint32_t>(index) < Host().DutBuffer().Size(); }

// One value from each enum is checked against the matching API constant, which is what lets
// CalvexMessageBox convert by plain casts.
static_assert(CALVEX_ICON_INFORMATION == static_cast<int>(MsgIcon::Information));
static_assert(CALVEX_BUTTONS_RETRY_CANCEL == static_cast<int>(MsgButtons::RetryCancel));
static_assert(CALVEX_ANSWER_IGNORE == static_cast<int>(MsgAnswer::Ignore));

}  // namespace

extern "C" {

int AddDeviceFunction(CalvexHandle handler, const char16_t* name, CalvexEntry entry, const char16_t* description,
                      int image) {
  // The handler's result becomes 1 or 0 for the C caller.
  return Host().Handlers().AddFunction(handler, View(name), entry, View(description), image) ? 1 : 0;
}

CalvexHandle AddDeviceHandler(const char16_t* name) {
  // A null handle tells the plug-in the handler could not be added.
  const CDeviceHandler* handler = Host().Handlers().Add(View(name));
  return handler ? handler->Handle() : nullptr;
}

int RemoveDeviceHandler(CalvexHandle handler) { return Host().Handlers().Remove(handler) ? 1 : 0; }

int BufferRead(int index) {
  // -1 marks an index outside the buffer.
  if (!InBuffer(index)) return -1;
  return static_cast<int>(Host().DutBuffer().Read(static_cast<std::uint32_t>(index)));
}

int BufferSize(void) { return static_cast<int>(Host().DutBuffer().Size()); }

int BufferWordSize(void) { return Host().DutBuffer().WordSize(); }

int BufferWrite(int index, int value) {
  if (!InBuffer(index)) return 0;
  Host().DutBuffer().Write(static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(value));
  return 1;
}

int BufferWriteFlag(int index, int flag) {
  if (!InBuffer(index)) return 0;
  // Only the low 8 bits are kept, so 0x1FF stores 0xFF.
  Host().DutBuffer().WriteFlag(static_cast<std::uint32_t>(index), static_cast<std::uint8_t>(flag & 0xFF));
  return 1;
}

void Caption(const char16_t* text) { Host().Caption(std::u16string(View(text))); }

int Msg(const char16_t* text) {
  // Always returns 0, whether or not a window shows the line.
  Host().Log(std::u16string(View(text)));
  return 0;
}

void ProgressBar(const char16_t* text, int position) { Host().Progress(std::u16string(View(text)), position); }

int IsDeviceProperty(const char16_t* name) { return Find(name) ? 1 : 0; }

int IsDevPropList(const char16_t* name) {
  const CObjProperty* p = Find(name);
  return p && p->value.IsList() ? 1 : 0;
}

int DevPropListItems(const char16_t* name) {
  const CObjProperty* p = Find(name);
  return p ? static_cast<int>(p->value.Items().size()) : 0;
}

// A missing property, or an index outside a list, gives 0, the same as a stored 0.
int GetDevPropInt(const char16_t* name, int index) {
  const CObjProperty* p = Find(name);
  if (!p) return 0;
  // For a property that is not a list the index is ignored and the whole text is read.
  if (!p->value.IsList()) return calvex::ReadInt(p->value.Text());
  const CObjPropertyValue* item = Item(*p, index);
  return item ? calvex::ReadInt(CObjPropertyValue::ItemText(*item)) : 0;
}

// As with GetDevPropInt, a missing property or an out-of-range list index gives 0.0.
double GetDevPropDouble(const char16_t* name, int index) {
  const CObjProperty* p = Find(name);
  if (!p) return 0.0;
  if (!p->value.IsList()) return calvex::ReadReal(p->value.Text());
  const CObjPropertyValue* item = Item(*p, index);
  return item ? calvex::ReadReal(CObjPropertyValue::ItemText(*item)) : 0.0;
}

const char16_t* GetDevPropString(const char16_t* name, int index) {
  const CObjProperty* p = Find(name);
  if (!p) return nullptr;
  // The pointer points into the property's own string, so it holds only until that string changes
  // or the property is gone; a missing property gives null, unlike GetDevPropComment.
  if (!p->value.IsList()) return p->value.Text().c_str();
  const CObjPropertyValue* item = Item(*p, index);
  return item ? CObjPropertyValue::ItemText(*item).c_str() : nullptr;
}

const char16_t* GetDevPropComment(const char16_t* name) {
  const CObjProperty* p = Find(name);
  // A missing property gives an empty string rather than null.
  return p ? p->comment.c_str() : kEmpty;
}

int SetDevPropComment(const char16_t* name, const char16_t* comment) {
  CDeviceDocument* doc = Host().CurrentDevice();
  CObjProperty* p = doc ? doc->Properties().Find(View(name)) : nullptr;
  if (!p) return 0;
  // The view's text is copied into the property's comment string.
  p->comment = View(comment);
  return 1;
}

int DevicePropertySet(const char16_t* name, const char16_t* value) {
  CDeviceDocument* doc = Host().CurrentDevice();
  if (!doc) return 0;
  if (CDeviceHandlers::InDeviceFunction()) return doc->SetProperty(View(name), View(value));
  // Outside a device function (a plug-in's initialisation or exit code) there
  // is no function to abandon, and the error must not unwind into the loader.
  try {
    return doc->SetProperty(View(name), View(value));
  } catch (const CReportedError&) {
    return 0;
  }
}

int OpenPipes(void) { return calvex::boxapi::OpenPipes(); }
int ClosePipes(void) { return calvex::boxapi::ClosePipes(); }
int ReadBuffer(unsigned char* request, int requestLength, unsigned char* reply, int replyLength) {
  return calvex::boxapi::ReadBuffer(request, requestLength, reply, replyLength);
}
int ReadPin(void) { return calvex::boxapi::ReadPin(); }
int OpensShorts(int pinMask) { return calvex::boxapi::OpensShorts(pinMask); }
void SetConfig(int a, int b, int c, int d, int e) { calvex::boxapi::SetConfig(a, b, c, d, e); }
void SetVCC(int millivolts) { calvex::boxapi::SetVCC(millivolts); }

int CalvexMessageBox(const char16_t* text, int icon, int buttons) {
  // Values outside the known ranges fall back to no icon and the OK button, so an icon of 9 shows
  // no icon; in-range values cast directly because the enum order matches the constants.
  const bool knownIcon = icon >= CALVEX_ICON_NONE && icon <= CALVEX_ICON_INFORMATION;
  const bool knownButtons = buttons >= CALVEX_BUTTONS_OK && buttons <= CALVEX_BUTTONS_RETRY_CANCEL;
  const MsgAnswer answer =
      Host().Message(std::u16string(View(text)), knownIcon ? static_cast<MsgIcon>(icon) : MsgIcon::None,
                     knownButtons ? static_cast<MsgButtons>(buttons) : MsgButtons::Ok);
  // The answer's enum value is returned as the API's answer number.
  return static_cast<int>(answer);
}

void CalvexWaitCursor(int on) {
  // Does nothing when no port is attached.
  if (CUserInteraction* ui = Host().Ui()) ui->WaitCursor(on != 0);
}

int CalvexExchangeComplete(void) { return calvex::boxapi::LastExchangeComplete(); }

int CalvexHasDesktopWindow(void) {
  const CUserInteraction* ui = Host().Ui();
  // 0 when no port is attached.
  return ui && ui->HasDesktopWindow() ? 1 : 0;
}

}  // extern "C"
