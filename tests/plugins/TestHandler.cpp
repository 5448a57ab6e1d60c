// A handler plug-in for the tests, built once per behaviour: TEST_HANDLER_NAME
// names it, TEST_KIND picks what it does wrong. Every function says what it
// did through Msg so that tests can follow the calls.
#include <stdexcept>
#include <string>

#include "CalvexApi.h"

#define TEST_TEXT(s) u"" s

// An inline function's static with external linkage, which the compiler marks
// as a unique symbol unless told otherwise; a library holding one is never
// unloaded.
inline int& Instances() {
  static int count = 0;
  return count;
}

namespace {

enum Kind { kFull, kDuplicate, kRefuseLoad, kRefuseUnload, kThrower, kLeaver, kPlanted, kUnique };
constexpr Kind kKind = static_cast<Kind>(TEST_KIND);
constexpr const char16_t* kName = TEST_TEXT(TEST_HANDLER_NAME);

CalvexHandle g_handle = nullptr;

void Say(const char16_t* what) {
  std::u16string line = kName;
  line += u": ";
  line += what;
  Msg(line.c_str());
}

// Copies DeviceSize words of the device, from DeviceStartAddress, into the
// buffer at DeviceBufferStartAddress, as a Read would; the words hold their
// device address.
int Read() {
  Say(u"Read");
  const int start = GetDevPropInt(u"DeviceStartAddress", 0);
  const int size = GetDevPropInt(u"DeviceSize", 0);
  const int at = GetDevPropInt(u"DeviceBufferStartAddress", 0);
  for (int i = 0; i < size; ++i) BufferWrite(at + i, start + i);
  return 1;
}

int Write() {
  Say(u"Write");
  return 2;
}

int Verify() {
  Say(u"Verify");
  return 3;
}

int OpensShortsTest() {
  Say(u"Opens Shorts");
  return 4;
}

int SelfRemove() {
  Say(u"SelfRemove");
  RemoveDeviceHandler(g_handle);
  return 5;
}

int AfterLoad() {
  Say(u"AfterDeviceLoad");
  if constexpr (kKind == kThrower) throw std::runtime_error("after load failed");
  return kKind == kRefuseLoad ? 0 : 1;
}

int BeforeUnload() {
  Say(u"BeforeDeviceUnload");
  return kKind == kRefuseUnload ? GetDevPropInt(u"AllowUnload", 0) : 1;
}

int ThrowStd() { throw std::runtime_error(std::string(5000, 'x')); }

int ThrowOther() { throw 42; }

int BadSet() {
  DevicePropertySet(u"Name", u"two words");
  Say(u"BadSet went on");
  return 7;
}

int Late() {
  Say(u"Late");
  return 8;
}

// Registers a handler under another name, after loading.
int RegisterLate() {
  CalvexHandle late = AddDeviceHandler(u"Late");
  AddDeviceFunction(late, u"LateHello", Late, u"registered late", 0);
  return 1;
}

void Add(const char16_t* function, CalvexEntry entry, const char16_t* description, int image = 0) {
  AddDeviceFunction(g_handle, function, entry, description, image);
}

struct Registration {
  Registration() {
    if constexpr (kKind == kPlanted) Msg(u"PLANTED CODE RAN");
    g_handle = AddDeviceHandler(kName);
    if (!g_handle) return;
    if constexpr (kKind == kUnique) ++Instances();
    Add(TEST_TEXT("_" TEST_HANDLER_NAME "_AfterDeviceLoad"), AfterLoad, u"after load");
    Add(TEST_TEXT("_" TEST_HANDLER_NAME "_BeforeDeviceUnload"), BeforeUnload, u"before unload");
    switch (kKind) {
      case kFull:
        Add(u"Read", Read, u"Reads the device");
        Add(u"Write", Write, u"Writes the device");
        Add(u"Verify", Verify, u"Verifies the device");
        Add(u"Opens Shorts", OpensShortsTest, u"Tests the pins", 19);
        Add(u"Blank", nullptr, u"Has no code");
        Add(u"SelfRemove", SelfRemove, u"Removes its own handler");
        break;
      case kDuplicate:
        Add(u"Read", Read, u"Reads the device again");
        Add(u"DupeOnly", Write, u"Only here");
        break;
      case kThrower:
        Add(u"ThrowStd", ThrowStd, u"Throws a long error");
        Add(u"ThrowOther", ThrowOther, u"Throws something else");
        Add(u"BadSet", BadSet, u"Sets a property wrongly");
        break;
      case kLeaver: Add(u"RegisterLate", RegisterLate, u"Registers another handler"); break;
      default: break;
    }
  }
  ~Registration() {
    SetConfig(0, 0, 0, 0, 0);
    SetVCC(0);
    Say(u"unloaded");
    if (kKind != kLeaver) RemoveDeviceHandler(g_handle);
  }
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
};

const Registration g_registration;

}  // namespace
