// Intel HEX records: the parser that applies one line to the pattern buffer
// and the writer of a whole pattern.
#pragma once

#include <cstdint>
#include <string_view>

#include "device/Buffer.h"
#include "patterns/OutputFile.h"

namespace hex {

/// The longest data field of a record we accept, in bytes.
inline constexpr std::size_t kRecordBufferSize = 100;

/// Applies one line (carriage returns, line feeds, blanks and tabs anywhere
/// are ignored) to the pattern. Types 00 data, 01 end of file, 02 extended
/// segment and 04 extended linear address are accepted; segment holds the
/// base of the data records as a segment number (byte base / 16). False when
/// the line is not a valid record or its data reach past the pattern; the
/// data bytes before that point are stored.
bool ParseRecord(std::string_view line, CBuffer& pattern, std::uint32_t& segment);

/// Writes the first words of the pattern (masked) as data records of 16
/// bytes, with an extended address record at each 64 KiB boundary (type 02
/// below 1 MiB; from 1 MiB on type 04, after a type 02 back to segment 0),
/// and the end-of-file record.
void Write(const CBuffer& pattern, std::uint32_t words, COutputFile& out);

}  // namespace hex
