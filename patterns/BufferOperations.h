// The operations between the pattern buffer and the DUT buffer: copies both
// ways, erase, fill and checksums. Each logs its line; a range that reaches
// past a buffer stops at the first word outside it with kOutsideLog.
#pragma once

#include <cstdint>

namespace bufferops {

inline constexpr char16_t kCopyFromPatternLog[] = u"Copy pattern content to DUT's buffer";
inline constexpr char16_t kCopyToPatternLog[] = u"Copy DUT's buffer content to pattern";
inline constexpr char16_t kErasePatternLog[] = u"Erase pattern content";
inline constexpr char16_t kEraseDutLog[] = u"Successful erase the buffer";
inline constexpr char16_t kFillDutLog[] =
    u"Successful fill the buffer with <%d> values <%d> starting from address <%d>";
inline constexpr char16_t kPatternChecksumLog[] = u"Hex file checksum on <%d> bytes is: 0x%06X";
inline constexpr char16_t kDutChecksumLog[] = u"DUT buffer checksum on <%d> bytes is: 0x%06X";
inline constexpr char16_t kOutsideLog[] =
    u"ERROR: Word %u is outside the %s buffer of %u words; the operation stopped there";

/// Pattern → DUT buffer over the pattern's size. False when it stopped early.
bool CopyFromPattern();
/// DUT buffer → pattern over the pattern's size.
bool CopyToPattern();
/// Every pattern word set to all ones.
bool ErasePattern();
/// The first MemorySize DUT words set to all ones.
bool EraseDut();
/// BufferSize DUT words from BufferStartAddress on set to BufferValue.
bool FillDut();
/// Sum of the masked words, wrapping at 32 bits; both log their line.
std::uint32_t PatternChecksum();
std::uint32_t DutChecksum();

}  // namespace bufferops
