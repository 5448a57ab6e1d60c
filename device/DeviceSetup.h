// Device set-up: checks the description's properties, appends the operation
// properties, fills the properties pane and sizes the DUT buffer.
#pragma once

#include "device/Buffer.h"
#include "device/ObjProperties.h"
#include "device/PropertiesModel.h"

namespace setup {

inline constexpr char16_t kMemorySizeMessage[] = u"Invalid memory size '%s' (should be 1-512M)";
inline constexpr char16_t kNoMemoryMessage[] = u"Not enough memory for a buffer of %s words";
inline constexpr char16_t kWordSizeMessage[] = u"Invalid word size '%s' (should be 1-32)";
inline constexpr char16_t kPageSizeMessage[] = u"Invalid page size '%s' (should be 1-256)";
inline constexpr char16_t kMaxVccMessage[] = u"Invalid MaxVCC  %s  (should be between 1.7V and 5.6V)";
inline constexpr char16_t kMinVccMessage[] = u"Invalid MinVCC  %s  (should be between 1.7V and 5.5V)";
inline constexpr char16_t kTypVccMessage[] = u"Invalid TypVCC  %s (it should be between %1.1fV and %1.1fV)";
inline constexpr char16_t kBankSizeMessage[] = u"Invalid bank size '%s' (should be 1-256)";

inline constexpr char16_t kWorkingGroup[] = u"Working conditions";
inline constexpr char16_t kDeviceGroupPrefix[] = u"DUT/BUFFER: ";

inline constexpr std::int32_t kMaxMemorySize = 512 * 1024 * 1024;

/// Runs set-up on a description that has its required keys. A refused value
/// is shown and fails with the reported error; what was done before stays.
void SetUpDevice(CObjProperties& properties, CPropertiesModel& pane, CBuffer& dut);

}  // namespace setup
