// The range checks of the operation settings. Each takes the candidate as the
// field passes it, logs one error line when it refuses, and changes nothing.
#pragma once

#include <cstdint>

#include "device/ObjProperties.h"

namespace checks {

// The checks pass each number of a "%d [0x%02X]" pair twice, so it is shown in decimal and in
// hexadecimal.
inline constexpr char16_t kStartTooBig[] =
    u"ERROR: Device start address %d [0x%02X] could not be greater than the memory size %d [0x%02X]";
// The arguments are the start twice, the memory size, the block size, and the largest start
// accepted (memory size minus block) twice.
inline constexpr char16_t kStartPlusBlock[] =
    u"ERROR: Device start addresss %d [0x%02X] should be less than ( memory size %d - block size %d): "
    u"Maximum value accepted is %d [0x%02X]";
// Filled by SizeAfterStart with the size twice, the memory size, the start, and the largest size
// accepted twice.
inline constexpr char16_t kDeviceSize[] =
    u"ERROR: Device size %d [0x%02X] should be less than ( memory size %d - device start %d ): "
    u"Maximum value accepted is % d [0x%02X] !";
inline constexpr char16_t kBufferStartTooBig[] =
    u"ERROR: Buffer start address %d [0x%02X] could not be greater than the memory size %d [0x%02X]";
inline constexpr char16_t kBufferStartPlusBlock[] =
    u"ERROR: Buffer start addresss %d [0x%02X] should be less than ( memory size %d - block size %d): "
    u"Maximum value accepted is %d [0x%02X]";
// Used only by FillStartAddress, where the block is BufferSize.
inline constexpr char16_t kFillStartPlusSize[] =
    u"ERROR: Buffer start addresss %d [0x%02X] should be less than ( memory size %d - buffer size %d): "
    u"Maximum value accepted is %d [0x%02X]";
inline constexpr char16_t kFillSize[] =
    u"ERROR: Buffer size %d [0x%02X] should be less than ( memory size %d - buffer start %d ): "
    u"Maximum value accepted is % d [0x%02X] !";
// Filled with the value twice, the word size in bits, and the largest value that fits the word
// twice.
inline constexpr char16_t kFillValue[] =
    u"ERROR: Buffer value %d [0x%02X] should be less than memory's word size %d bits: "
    u"Maximum value accepted is %d [0x%02X] !";
// Filled with the bank asked for and BankSize minus one.
inline constexpr char16_t kBank[] = u"ERROR: Invalid bank %d selection : Maximum value accepted is %d !";
// The limits are printed after truncation to hundredths; the voltage is printed as it was passed.
inline constexpr char16_t kSupplyVoltage[] =
    u"ERROR: Supply voltage %1.2fV is outside the range of the device (%1.2fV to %1.2fV)";

// A start below MemorySize whose DeviceSize block still fits within the memory.
bool DeviceStartAddress(const CObjProperties& settings, std::int32_t candidate);
// A size that, added to DeviceStartAddress, does not exceed MemorySize.
bool DeviceSize(const CObjProperties& settings, std::int32_t candidate);
bool DeviceBufferStart(const CObjProperties& settings, std::int32_t candidate);
// A start below MemorySize whose BufferSize block still fits.
bool FillStartAddress(const CObjProperties& settings, std::int32_t candidate);
// A size that, added to BufferStartAddress, does not exceed MemorySize.
bool FillSize(const CObjProperties& settings, std::int32_t candidate);
// A value no larger than the largest a WordSize-bit word holds.
bool FillValue(const CObjProperties& settings, std::int32_t candidate);
// A bank below BankSize.
bool Bank(const CObjProperties& settings, std::int32_t candidate);
/// A supply voltage within the slider's range: MinVCC to MaxVCC, each in
/// whole hundredths of a volt, truncated.
bool SupplyVoltage(const CObjProperties& settings, double volts);

}  // namespace checks
