// The options of calvex-cli that set operation settings, each through the
// check or availability rule of its field or check box in the window.
#pragma once

#include <cstdint>
#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI

class CDeviceDocument;

class COperationOptions {
 public:
  static constexpr char16_t kNotAvailable[] = u"ERROR: %s is not available on this device";

  /// Adds the options to a command; the fill options only where a fill can
  /// follow (describe).
  void AddTo(CLI::App& command, bool withFill);
  /// True when --start, --size or --buffer-start was given.
  bool RangeGiven() const;
  /// Runs the check of every given value once all are read, a block size
  /// before the start it must follow as a person sets them in the window,
  /// and stores each accepted one. False when one was refused (each refusal
  /// logged its line).
  bool Apply(CDeviceDocument& doc) const;

 private:
  static constexpr std::size_t kNumbers = 7;
  static constexpr std::size_t kFlags = 3;
  std::string numbers_[kNumbers];
  CLI::Option* numberOptions_[kNumbers] = {};
  int flags_[kFlags] = {};
  CLI::Option* flagOptions_[kFlags] = {};
  double vcc_ = 0;
  CLI::Option* vccOption_ = nullptr;
};

/// An option value as a number: decimal (a leading minus allowed) or
/// hexadecimal after "0x"; none for anything else or beyond 32 bits.
bool ReadNumber(const std::string& text, std::int32_t& value);
/// The CLI11 check of such a value: empty when it reads, else why not.
std::string NumberProblem(const std::string& text);
