#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "device/Observable.h"

/// An image of a memory: words of up to 32 bits, each with a flag byte
/// (1 marks a verify difference). Every write notifies the observers.
class CBuffer : public CObservable {
 public:
  CBuffer() { Notify(kHintWordSizeChanged, nullptr); }

  std::uint32_t Size() const { return size_; }
  int WordSize() const { return wordSize_; }
  std::uint32_t Mask() const { return mask_; }

  /// All words and flags become 0; observers receive code 3.
  void Resize(std::uint32_t count);
  /// Sets the word size (1 to 32) and its mask; the caller sends code 2.
  void SetWordSize(int bits);

  std::uint32_t Read(std::uint32_t index) const { return words_[Checked(index)] & mask_; }
  std::uint8_t ReadFlag(std::uint32_t index) const { return flags_[Checked(index)]; }

  /// Stores the masked value, clears the word's flag, sends code 1.
  void Write(std::uint32_t index, std::uint32_t value) {
    Checked(index);
    words_[index] = value & mask_;
    flags_[index] = 0;
    NotifyWord(index);
  }

  /// Sets the word's flag (the word is unchanged), sends code 1.
  void WriteFlag(std::uint32_t index, std::uint8_t flag) {
    Checked(index);
    flags_[index] = flag;
    NotifyWord(index);
  }

 private:
  std::uint32_t Checked(std::uint32_t index) const {
    if (index >= size_) [[unlikely]]
      OutOfRange();
    return index;
  }
  [[noreturn, gnu::cold, gnu::noinline]] static void OutOfRange();
  // Called once per word on device reads: bound statically so that the walk
  // over the observers inlines into the write.
  void NotifyWord(std::uint32_t index) {
    auto data = static_cast<std::int32_t>(index);
    CObservable::Notify(kHintWordChanged, &data);
  }

  std::vector<std::uint32_t> words_;
  std::vector<std::uint8_t> flags_;
  // words_.size(), kept apart so that the index check is a single compare.
  std::uint32_t size_ = 0;
  int wordSize_ = 8;
  std::uint32_t mask_ = 0xFF;
};
