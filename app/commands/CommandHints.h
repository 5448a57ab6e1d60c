// The hints the caption bar shows after a command: each command has its own
// hints, shown in turn, one per use, starting over after the last. The use
// counts live for the run only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class CCommandHints {
 public:
  struct Hint {
    int id;
    std::u16string_view text;
  };
  /// A hint used this often is never shown again.
  static constexpr std::uint32_t kWornOut = 65535;

  CCommandHints();

  /// The hint to show after the command ran, its use counted; none when the
  /// command has no hint left.
  std::optional<std::u16string_view> Next(int id);

  static std::span<const Hint> Table();

 private:
  std::vector<std::uint32_t> uses_;
};
