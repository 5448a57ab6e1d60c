/*
 * Shared plumbing of the bus handlers over the plug-in API. Text and Narrow convert between
 * printf-style 8-bit text and the API's UTF-16 strings, and every log line, caption, message box
 * and registered name passes through Text. Register and Unregister bracket a plug-in's life,
 * setting and clearing the socket configuration. PinTest, CheckSupply, SupplyAllowed and
 * CheckPageSize read device properties and judge them, and on failure they report it themselves
 * before returning false, so callers only branch on the result.
 */
#include "BusHandler.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "CalvexApi.h"
#include "CalvexPlatform.h"
#include "WaitCursor.h"

namespace bus {

// Formats twice: a first vsnprintf with no buffer measures the text, and va_copy keeps a second
// argument list because the first pass consumes its own. Each byte is widened through unsigned
// char, so byte 0xE9 becomes code unit 0x00E9 rather than a sign-extended 0xFFE9.
std::u16string Text(const char* format, ...) {
  std::va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  // A negative length from a format error leaves a one-byte buffer and so an empty result.
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::vector<char> narrow(static_cast<std::size_t>(length > 0 ? length : 0) + 1);
  std::vsnprintf(narrow.data(), narrow.size(), format, again);
  va_end(again);
  std::u16string text;
  // The bound i + 1 stops before the terminating NUL that vsnprintf wrote.
  for (std::size_t i = 0; i + 1 < narrow.size(); ++i)
    text += static_cast<char16_t>(static_cast<unsigned char>(narrow[i]));
  return text;
}

std::string Narrow(const char16_t* text) {
  std::string narrow;
  // A null pointer gives an empty string, and code units above 0xFF become '?'.
  for (; text && *text; ++text) narrow += static_cast<char>(*text <= 0xFF ? *text : '?');
  return narrow;
}

std::u16string PinFailureLine(std::uint8_t failing, std::uint8_t mask, const PinNames& names) {
  if (failing == 0) return {};
  // The all-pins text is used only when the failing bits equal the tested mask exactly.
  if (failing == mask) return Text("%s", pintest::kFailsOnAll);
  std::string line = pintest::kFailsOn;
  // Names are appended in bit order with no separator added here: failing 0b000101 appends
  // names[0] and then names[2]. Bits 6 and 7 have no name and are left out.
  for (std::size_t bit = 0; bit < names.size(); ++bit) {
    if (failing & (1u << bit)) line += names[bit];
  }
  return Text("%s", line.c_str());
}

std::array<Function, 4> MemoryFunctions(CalvexEntry read, CalvexEntry write, CalvexEntry verify,
                                        CalvexEntry opensShorts) {
  return {{{"Read", read, "Read the device", 9},
           {"Write", write, "Write the device", 10},
           {"Verify", verify, "Verify the device", 11},
           {"Opens Shorts", opensShorts, "Test the pins contact", 19}}};
}

CalvexHandle Register(const char* name, std::span<const Function> functions, CalvexEntry afterLoad, int busMode) {
  CalvexHandle handle = AddDeviceHandler(Text("%s", name).c_str());
  // A refused handler returns at once, so no function, hook or socket configuration is set up.
  if (!handle) return nullptr;
  for (const Function& f : functions) {
    AddDeviceFunction(handle, Text("%s", f.name).c_str(), f.entry, Text("%s", f.description).c_str(), f.image);
  }
  // The after-load hook is registered last, after the handler's own functions, with image 0.
  AddDeviceFunction(handle, Text("_%s_AfterDeviceLoad", name).c_str(), afterLoad, u"Simple settings", 0);
  SetConfig(0, 0, busMode, 0, 0);
  Log(Text(kInitialized, name));
  return handle;
}

void Unregister(const char* name, CalvexHandle handle) {
  // The socket configuration and supply are cleared before the handler is removed. A null handle
  // still gets both and the log line.
  SetConfig(0, 0, 0, 0, 0);
  SetVCC(0);
  Log(Text(kRemoved, name));
  if (handle) RemoveDeviceHandler(handle);
}

unsigned Millivolts(double volts) {
  const double mv = volts * 1000.0;
  // The negated test sends zero, negatives and NaN to 0, and the cap at 1e9 mV keeps the cast in
  // range. For example, 2.5004 V gives 2500.4, which truncates to 2500.
  if (!(mv > 0)) return 0;
  return mv >= 1e9 ? 1000000000u : static_cast<unsigned>(mv);
}

// For example, 70 remaining gives 32 and 5 gives 5; zero or a negative count comes back unchanged.
int ReadChunk(int remaining) { return remaining < kMaxChunk ? remaining : kMaxChunk; }

Range OperationRange() {
  // Each missing setting reads as 0.
  return {GetDevPropInt(u"DeviceStartAddress", 0), GetDevPropInt(u"DeviceSize", 0),
          GetDevPropInt(u"DeviceBufferStartAddress", 0)};
}

void Log(const std::u16string& text) { Msg(text.c_str()); }
void Log(const char* text) { Log(Text("%s", text)); }

void Progress(const char* caption, int position) { ProgressBar(Text("%s", caption).c_str(), position); }

void ProgressOf(const char* caption, int done, int size) {
  // The product is formed in long long so done * 100 cannot overflow int. For example, 48 of 128
  // gives 4800 / 128 = 37, and a size of 0 or less reports 100.
  Progress(caption, size > 0 ? static_cast<int>(static_cast<long long>(done) * 100 / size) : 100);
}

void Tell(const std::u16string& text, int icon) { CalvexMessageBox(text.c_str(), icon, CALVEX_BUTTONS_OK); }
void Tell(const char* text, int icon) { Tell(Text("%s", text), icon); }

bool Exchange(Request& request, std::uint8_t* reply, int replyLength) {
  // Success is judged only by CalvexExchangeComplete, never by a reply byte.
  ReadBuffer(request.data(), static_cast<int>(request.size()), reply, replyLength);
  return CalvexExchangeComplete() != 0;
}

bool PinTest(const PinNames& names) {
  // The tested pins come from the PinMask property through MaskToTest. When the pipes do not open,
  // nothing is logged and only the message box follows.
  const std::uint8_t mask = pintest::MaskToTest(GetDevPropInt(u"PinMask", 0));
  if (OpenPipes()) {
    Request request = pintest::Request(mask);
    // A reply that never came reads as every tested pin failing.
    std::uint8_t reply[pintest::kReplyLength] = {mask};
    const bool complete = Exchange(request, reply, pintest::kReplyLength);
    // The pipes are closed before anything is logged or shown.
    ClosePipes();
    // A pass needs both a complete exchange and a first reply byte of 0.
    if (complete && reply[0] == 0) return true;
    // A reply cut short proves nothing about the pins, even when its first byte passes them.
    Log(reply[0] == 0 ? Text("%s", kExchangeFailed) : PinFailureLine(reply[0], mask, names));
  }
  Tell(kPinTestFailed, CALVEX_ICON_WARNING);
  return false;
}

// Checks stop at the first problem: MaxVCC present, MinVCC present, max not below min, then both
// within 1800 to 5000 mV. For example, a MaxVCC of 5.5 V gives 5500 mV and the out-of-range
// message.
bool CheckSupply(unsigned& maxMv) {
  const char* problem = nullptr;
  if (!IsDeviceProperty(u"MaxVCC")) {
    problem = kNoMaxVcc;
  } else if (!IsDeviceProperty(u"MinVCC")) {
    problem = kNoMinVcc;
  } else {
    const unsigned max = Millivolts(GetDevPropDouble(u"MaxVCC", 0));
    const unsigned min = Millivolts(GetDevPropDouble(u"MinVCC", 0));
    if (max < min)
      problem = kMaxBelowMin;
    else if (max > kBoxMaxMv || min < kBoxMinMv)
      problem = kVccOutOfRange;
    // maxMv is written whenever both properties exist, even when a range check has just set a
    // problem.
    maxMv = max;
  }
  if (!problem) return true;
  Tell(problem, CALVEX_ICON_NONE);
  return false;
}

bool SupplyAllowed(unsigned mv) {
  // The description may hold a supply of its own, and the slider or a script
  // may set any; none of them may reach a part beyond its limits.
  const unsigned max = std::min(Millivolts(GetDevPropDouble(u"MaxVCC", 0)), kBoxMaxMv);
  const unsigned min = std::max(Millivolts(GetDevPropDouble(u"MinVCC", 0)), kBoxMinMv);
  if (mv >= min && mv <= max) return true;
  Log(Text(kSupplyOutOfRange, mv, min, max));
  return false;
}

bool CheckPageSize(unsigned& pageSize) {
  if (!IsDeviceProperty(u"PageSize")) {
    Tell(kNoPageSize, CALVEX_ICON_NONE);
    return false;
  }
  const int n = GetDevPropInt(u"PageSize", 0);
  if (n < 1 || n > kMaxPageSize) {
    // For n below 1 or above 256, the message shows the property's raw text beside the integer it
    // read as.
    Tell(Text(kBadPageSize, Narrow(GetDevPropString(u"PageSize", 0)).c_str(), n), CALVEX_ICON_NONE);
    return false;
  }
  // The stored size is capped at kMaxChunk: 64 gives 32, and 16 stays 16.
  pageSize = n < kMaxChunk ? static_cast<unsigned>(n) : static_cast<unsigned>(kMaxChunk);
  return true;
}

int AfterPinTest(bool (*pinTest)(), void (*step)()) {
  // The cursor object lives until return, so it covers both the pin test and the step.
  const CWaitCursor wait;
  if (pinTest()) step();
  return 0;
}

void LogPassEnd(bool verify, int differences) {
  // Only a verify pass reports differences; a read pass ends with kDone.
  if (!verify)
    Log(kDone);
  else if (differences == 0)
    Log(kNoDifferences);
  else
    Log(Text(kDifferences, differences));
}

}  // namespace bus
