#include "device/Buffer.h"

#include <new>

void CBuffer::Resize(std::uint32_t count) {
  size_ = 0;
  words_.clear();
  flags_.clear();
  words_.shrink_to_fit();
  flags_.shrink_to_fit();
  try {
    words_.assign(count, 0);
    flags_.assign(count, 0);
  } catch (const std::bad_alloc&) {
    // Words and flags always come in pairs: without memory for both the
    // buffer stays empty.
    words_ = {};
    flags_ = {};
    Notify(kHintResized, nullptr);
    throw;
  }
  size_ = count;
  Notify(kHintResized, nullptr);
}

void CBuffer::SetWordSize(int bits) {
  if (bits < 1 || bits > 32) throw std::invalid_argument("word size out of range");
  wordSize_ = bits;
  mask_ = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}

void CBuffer::OutOfRange() { throw std::invalid_argument("buffer index out of range"); }
