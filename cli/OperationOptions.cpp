/*
 * Turns command-line options into operation settings of a device document. AddTo registers each
 * number, voltage and flag option with CLI11 and keeps its CLI::Option, so later calls can tell
 * which ones were given. The tables give each number option its property, its check, and whether
 * it is a fill or a chip-range option. Apply runs after parsing: it reads the stored text, checks
 * each given value against the document's current properties, and writes the accepted ones back as
 * property text.
 */
#include "cli/OperationOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>

#include "app/commands/CommandIds.h"
#include "app/commands/OperationFields.h"
#include "app/host/Host.h"
#include "app/text/Format.h"
#include "device/DeviceDocument.h"
#include "device/RangeChecks.h"

namespace {

// One row per number option. property names the document property it sets, and check decides from
// the current settings whether a value is accepted. fill marks options that AddTo adds only when
// asked for fills, and range marks the three that RangeGiven reports.
struct NumberOption {
  const char* flag;
  const char* help;
  const char16_t* property;
  bool (*check)(const CObjProperties&, std::int32_t);
  bool fill;
  bool range;
};

// In the order the checks run: each size before the start that must leave
// room for it, so that every combination that fits is accepted.
const NumberOption kNumberOptions[] = {
    {"--size", "block size of the operation (words)", u"DeviceSize", checks::DeviceSize, false, true},
    {"--start", "first chip address of the operation", u"DeviceStartAddress", checks::DeviceStartAddress, false, true},
    {"--buffer-start", "DUT buffer index of the first chip address", u"DeviceBufferStartAddress",
     checks::DeviceBufferStart, false, true},
    {"--fill-size", "words a fill sets", u"BufferSize", checks::FillSize, true, false},
    {"--fill-start", "first word a fill sets", u"BufferStartAddress", checks::FillStartAddress, true, false},
    {"--fill-value", "value a fill sets", u"BufferValue", checks::FillValue, true, false},
    {"--bank", "memory bank", u"Bank", checks::Bank, false, false},
};

struct FlagOption {
  const char* flag;
  const char* help;
  const char16_t* property;
  int checkBox;
  const char16_t* name;
};

// checkBox is the id that COperationFields::Available is asked about before a flag is stored; name
// is the text put into the kNotAvailable log line.
const FlagOption kFlagOptions[] = {
    {"--seq-read", "read in sequential mode", u"DeviceSeqRead", cmd::kSequentialRead, u"Sequential read"},
    {"--page-mode", "write in page mode", u"DevicePageMode", cmd::kPageMode, u"Page mode"},
    {"--write-protect", "hold the chip's write protection on", u"DeviceWriteProtect", cmd::kWriteProtect,
     u"Write Protect"},
};

}  // namespace

// A "0x" prefix switches to base 16 read as unsigned, so 0xFFFFFFFF yields -1; without it the text
// is read as signed decimal. Both forms must use up the whole text, so "12a" and a bare "0x" are
// refused, and out-of-range values fail inside from_chars.
bool ReadNumber(const std::string& text, std::int32_t& value) {
  const bool hex = text.starts_with("0x") || text.starts_with("0X");
  const char* first = text.data() + (hex ? 2 : 0);
  const char* last = text.data() + text.size();
  if (first == last) return false;
  if (hex) {
    std::uint32_t bits = 0;
    const auto [end, ec] = std::from_chars(first, last, bits, 16);
    if (ec != std::errc() || end != last) return false;
    value = static_cast<std::int32_t>(bits);
    return true;
  }
  const auto [end, ec] = std::from_chars(first, last, value, 10);
  return ec == std::errc() && end == last;
}

std::string NumberProblem(const std::string& text) {
  std::int32_t ignored = 0;
  if (ReadNumber(text, ignored)) return {};
  return "needs a decimal or 0x-prefixed hexadecimal number of 32 bits, not '" + text + "'";
}

void COperationOptions::AddTo(CLI::App& command, bool withFill) {
  const CLI::Validator number(NumberProblem, "");
  // numberOptions_ stays null for a skipped fill option, which RangeGiven and Apply treat as not
  // given.
  for (std::size_t k = 0; k < kNumbers; ++k) {
    if (kNumberOptions[k].fill && !withFill) continue;
    numberOptions_[k] =
        command.add_option(kNumberOptions[k].flag, numbers_[k], kNumberOptions[k].help)->check(number)->type_name("N");
  }
  vccOption_ = command.add_option("--vcc", vcc_, "supply voltage in volts, within MinVCC and MaxVCC")->type_name("V");
  for (std::size_t k = 0; k < kFlags; ++k) {
    flagOptions_[k] = command.add_option(kFlagOptions[k].flag, flags_[k], kFlagOptions[k].help)
                          ->check(CLI::Range(0, 1))
                          ->type_name("0|1");
  }
}

bool COperationOptions::RangeGiven() const {
  for (std::size_t k = 0; k < kNumbers; ++k) {
    if (kNumberOptions[k].range && numberOptions_[k] && numberOptions_[k]->count() > 0) return true;
  }
  return false;
}

bool COperationOptions::Apply(CDeviceDocument& doc) const {
  bool accepted = true;
  CObjProperties& settings = doc.Properties();
  for (std::size_t k = 0; k < kNumbers; ++k) {
    if (!numberOptions_[k] || numberOptions_[k]->count() == 0) continue;
    std::int32_t value = 0;
    // The result is not needed: the NumberProblem check has already refused any text that does not
    // read.
    ReadNumber(numbers_[k], value);
    if (kNumberOptions[k].check(settings, value))
      doc.SetProperty(kNumberOptions[k].property, calvex::Format(u"%d", value));
    else
      accepted = false;
  }
  if (vccOption_ && vccOption_->count() > 0) {
    // The slider's positions are hundredths of a volt between MinVCC and MaxVCC.
    const double volts = std::round(vcc_ * 100.0) / 100.0;
    if (checks::SupplyVoltage(settings, volts))
      doc.SetProperty(u"DeviceVcc", calvex::Format(COperationFields::kVccValue, volts));
    else
      accepted = false;
  }
  for (std::size_t k = 0; k < kFlags; ++k) {
    if (!flagOptions_[k] || flagOptions_[k]->count() == 0) continue;
    // A flag the device does not offer is logged and refused instead of stored, and the remaining
    // flags are still handled.
    if (!COperationFields::Available(kFlagOptions[k].checkBox, settings)) {
      Host().Log(calvex::Format(kNotAvailable, kFlagOptions[k].name));
      accepted = false;
      continue;
    }
    doc.SetProperty(kFlagOptions[k].property, calvex::Format(u"%d", flags_[k]));
  }
  return accepted;
}
