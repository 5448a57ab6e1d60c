// How pattern words lie in files. Words of up to 8 bits take one byte; wider
// words take 2 bytes (up to 16 bits) or 4 bytes (up to 32), least significant
// first. A bin file holds each word's bytes together; a HEX file holds the
// byte lanes one after the other (all low bytes of the N words at byte
// addresses 0 to N - 1, then the next lane from N on), which for 8-bit words
// is simply one byte per word.
#pragma once

namespace patterns {

inline int BytesPerWord(int wordSize) { return wordSize <= 8 ? 1 : wordSize <= 16 ? 2 : 4; }

}  // namespace patterns
