#include "cli/OperationOptions.h"

#include <charconv>

#include "app/text/Format.h"
#include "device/DeviceDocument.h"
#include "device/RangeChecks.h"

namespace {

struct OperationOption {
  const char* flag;
  const char16_t* property;
  bool (*check)(const CObjProperties&, std::int32_t);
  bool fill;
};

const OperationOption kOptions[std::tuple_size_v<OperationValues>] = {
    {"--start", u"DeviceStartAddress", checks::DeviceStartAddress, false},
    {"--size", u"DeviceSize", checks::DeviceSize, false},
    {"--buffer-start", u"DeviceBufferStartAddress", checks::DeviceBufferStart, false},
    {"--fill-start", u"BufferStartAddress", checks::FillStartAddress, true},
    {"--fill-size", u"BufferSize", checks::FillSize, true},
    {"--fill-value", u"BufferValue", checks::FillValue, true},
    {"--bank", u"Bank", checks::Bank, false},
};

std::optional<std::int32_t> ParseDecimal(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto res = std::from_chars(text.data(), end, value, 10);
  if (text.empty() || res.ec != std::errc() || res.ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> TakeOperationOption(const std::vector<std::string>& args, std::size_t& i, bool withFill,
                                               OperationValues& values) {
  const std::string& flag = args[i];
  std::size_t k = 0;
  while (k < values.size() && (flag != kOptions[k].flag || (kOptions[k].fill && !withFill))) ++k;
  if (k == values.size()) return "unknown option " + flag;
  if (i + 1 >= args.size()) return flag + " needs a decimal number";
  values[k] = ParseDecimal(args[++i]);
  if (!values[k]) return flag + " needs a decimal number, not '" + args[i] + "'";
  return std::nullopt;
}

bool ApplyOperationOptions(const OperationValues& values, CDeviceDocument& doc) {
  bool accepted = true;
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (!values[k]) continue;
    if (kOptions[k].check(doc.Properties(), *values[k])) {
      doc.SetProperty(kOptions[k].property, calvex::Format(u"%d", *values[k]));
    } else {
      accepted = false;
    }
  }
  return accepted;
}
