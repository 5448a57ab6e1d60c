#include "cli/OperationOptions.h"

#include <charconv>

#include "device/RangeChecks.h"

const OperationOption kOperationOptions[7] = {
    {"--start", u"DeviceStartAddress", checks::DeviceStartAddress},
    {"--size", u"DeviceSize", checks::DeviceSize},
    {"--buffer-start", u"DeviceBufferStartAddress", checks::DeviceBufferStart},
    {"--fill-start", u"BufferStartAddress", checks::FillStartAddress},
    {"--fill-size", u"BufferSize", checks::FillSize},
    {"--fill-value", u"BufferValue", checks::FillValue},
    {"--bank", u"Bank", checks::Bank},
};

std::optional<std::int32_t> ParseDecimal(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto res = std::from_chars(text.data(), end, value, 10);
  if (text.empty() || res.ec != std::errc() || res.ptr != end) return std::nullopt;
  return value;
}
