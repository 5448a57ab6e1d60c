// The options of calvex-cli that set operation settings through their range
// checks, shared by the commands that take them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CDeviceDocument;

/// One value slot per option, in the order the checks run.
using OperationValues = std::array<std::optional<std::int32_t>, 7>;

/// Takes the option at args[i] and its decimal value, moving i past both.
/// The fill options only set up "fill", so the chip commands leave them out.
/// Says what is wrong, or nothing.
std::optional<std::string> TakeOperationOption(const std::vector<std::string>& args, std::size_t& i, bool withFill,
                                               OperationValues& values);

/// Runs the range check of every given value, whatever the order on the
/// command line, and stores each accepted one as its decimal text. False when
/// a check refused (it has logged why).
bool ApplyOperationOptions(const OperationValues& values, CDeviceDocument& doc);
