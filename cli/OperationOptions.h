// The options of calvex-cli that set operation settings through their range
// checks, shared by the commands that take them.
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "device/ObjProperties.h"

struct OperationOption {
  const char* flag;
  const char16_t* property;
  bool (*check)(const CObjProperties&, std::int32_t);
};

/// In the order the checks run, whatever the order on the command line.
extern const OperationOption kOperationOptions[7];
inline constexpr std::size_t kOperationOptionCount = std::size(kOperationOptions);

/// A whole decimal number, or none.
std::optional<std::int32_t> ParseDecimal(const std::string& text);
