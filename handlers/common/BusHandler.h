// What the bus handlers share: the request frame, texts for the output
// pane, the pin test, the supply checks of the after-load hooks, and the
// reading of the operation settings. Everything here talks to the program
// through the plug-in API only.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "BoxRequest.h"
#include "CalvexApi.h"
#include "PinTest.h"

namespace bus {

using boxframe::kRequestLength;
using boxframe::MakeRequest;
using boxframe::Request;
inline constexpr int kMaxChunk = 32;

/// Names of the six socket pins, bit 0 first, as the failing-pin line lists them.
using PinNames = std::array<const char*, 6>;

inline constexpr char kPinTestFailed[] = "Opens/Shorts FAILED - Please check the Output panel!";
inline constexpr char kPinTestPassed[] = "Opens Shorts succeeded";
inline constexpr char kSetDeviceFailed[] = "Could not set the device type!!";
inline constexpr char kReading[] = "Reading the part";
inline constexpr char kWriting[] = "Writing the part";
inline constexpr char kVerifying[] = "Verifying the part";
inline constexpr char kDoneProgress[] = "Done";
inline constexpr char kReadingFrom[] = "Reading from address 0x%04X(%d) %d words...";
inline constexpr char kProgrammingFrom[] = "Programming from address 0x%04X(%d) %d words...";
inline constexpr char kVerifyingFrom[] = "Verifying from address 0x%04X(%d) %d words...";
inline constexpr char kDone[] = "Done.";
inline constexpr char kNoDifferences[] = "Done with no differences.";
inline constexpr char kDifferences[] = "Done with %d differences";
inline constexpr char kWriteTimeout[] = "ERROR: TWC timeout!!";
inline constexpr char kNoMaxVcc[] = "MaxVCC property (DEV_PROP_MAX_VCC) isn't defined !";
inline constexpr char kNoMinVcc[] = "MinVCC property (DEV_PROP_MIN_VCC) isn't defined !";
inline constexpr char kMaxBelowMin[] = "The MaxVCC is less then MinVCC !";
inline constexpr char kVccOutOfRange[] = "The MaxVCC / MinVCC are out of Calvex ver.3 range (5000 mV to 1800 mV) !";
inline constexpr char kNoAck[] = "ERROR: ACK not received!!";
inline constexpr char kNoPageSize[] = "Page size property (DEV_PROP_PAGE_SIZE) isn't defined !";
inline constexpr char kBadPageSize[] = "Invalid page size (read '%s' as '%d')";
inline constexpr char kNoMemorySize[] = "Memory size property (DEV_PROP_MEM_SIZE)isn't defined !";
inline constexpr char kInitialized[] = "%s Handler: Initialization done.";
inline constexpr char kExchangeFailed[] = "ERROR: The box did not answer in full: the operation stopped!";
inline constexpr char kSupplyOutOfRange[] =
    "ERROR: Supply voltage %u mV is outside the range of the device and the box (%u mV to %u mV): "
    "the socket is not powered!";
inline constexpr char kRemoved[] = "%s Handler: Done removing.";

inline constexpr unsigned kBoxMaxMv = 5000;
inline constexpr unsigned kBoxMinMv = 1800;
inline constexpr int kMaxPageSize = 256;

/// A device function as its handler registers it.
struct Function {
  const char* name;
  CalvexEntry entry;
  const char* description;
  int image;
};

/// The four functions of a memory handler, in the order they register.
std::array<Function, 4> MemoryFunctions(CalvexEntry read, CalvexEntry write, CalvexEntry verify,
                                        CalvexEntry opensShorts);

/// What a plug-in does when it is loaded: registers its handler, the
/// functions, then the after-load hook ("_" + name + "_AfterDeviceLoad"),
/// and leaves the socket idle in the handler's bus mode. None, and nothing
/// more done, when the program refuses the handler.
CalvexHandle Register(const char* name, std::span<const Function> functions, CalvexEntry afterLoad, int busMode);
/// What a plug-in does when it is unloaded: switches the socket off and
/// removes its handler.
void Unregister(const char* name, CalvexHandle handle);

/// A printf-style text (8-bit characters) as the UTF-16 text of the API.
std::u16string Text(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// An API text (characters up to 0xFF, as device files hold) as 8-bit text.
std::string Narrow(const char16_t* text);

/// The log line for failing pins, or empty when none failed.
std::u16string PinFailureLine(std::uint8_t failing, std::uint8_t mask, const PinNames& names);
/// Volts as whole millivolts, truncated; absurd values are kept in range.
unsigned Millivolts(double volts);
/// The smaller of 32 and `remaining`.
int ReadChunk(int remaining);

/// The range of an operation, from the operation settings.
struct Range {
  int start;
  int size;
  int bufferStart;
};
Range OperationRange();

void Log(const char* text);
void Log(const std::u16string& text);
void Progress(const char* caption, int position);
/// "Reading the part" and the like at done × 100 / size.
void ProgressOf(const char* caption, int done, int size);
/// A message box with an OK button.
void Tell(const char* text, int icon);
void Tell(const std::u16string& text, int icon);
/// One exchange over open pipes: true when the whole reply came back. The
/// reply bytes of a false exchange are not the box's answer.
bool Exchange(Request& request, std::uint8_t* reply, int replyLength);

/// The pin test before every device function: true when every tested pin
/// passed; otherwise the failure is logged and shown.
bool PinTest(const PinNames& names);
/// The body of a device function: with the wait cursor on, runs the step
/// once the handler's pin test has passed. Device functions answer 0.
int AfterPinTest(bool (*pinTest)(), void (*step)());
/// The last line of a read or verify pass that the chip answered throughout.
void LogPassEnd(bool verify, int differences);
/// MaxVCC and MinVCC exist and lie in the box's range; false after the
/// message box. maxMv receives MaxVCC in millivolts.
bool CheckSupply(unsigned& maxMv);
/// The supply the socket is about to get lies within MinVCC and MaxVCC of
/// the device and within what the box supplies; false after an "ERROR: "
/// line, and the socket must then stay unpowered.
bool SupplyAllowed(unsigned mv);
/// PageSize exists and lies in 1 to 256; false after the message box.
/// pageSize receives it capped at 32, the most one command carries.
bool CheckPageSize(unsigned& pageSize);

}  // namespace bus
