/*
 * Builds the button list for the bound handlers in one pass, collecting an error message for any
 * handler with too many functions.
 */
#include "app/commands/DeviceButtonPlan.h"

#include "app/host/DeviceHandler.h"
#include "app/host/DeviceHandlers.h"
#include "app/text/Format.h"

CDeviceButtonPlan::CDeviceButtonPlan(const std::vector<CDeviceHandler*>& bound) {
  for (std::size_t h = 0; h < bound.size(); ++h) {
    const CDeviceHandler& handler = *bound[h];
    // Each handler owns one block of ids; a full block would run into the next.
    if (handler.Count() >= static_cast<std::size_t>(CDeviceHandlers::kCommandsPerHandler)) {
      messages_.push_back(calvex::Format(kTooManyMessage, handler.Count(), handler.Name()));
      continue;
    }
    for (std::size_t f = 0; f < handler.Count(); ++f) {
      const CDeviceFunction& function = handler.At(f);
      if (function.IsHook()) continue;
      // The pin-test image sends a button to Contact; only Main Operations buttons set
      // resetFields_.
      const Place place = function.image == CDeviceFunction::kPinTestImage ? Place::Contact : Place::MainOperations;
      if (place == Place::MainOperations) resetFields_ = true;
      buttons_.push_back(
          {CDeviceHandlers::CommandId(h, f), function.name, function.description, function.image, place});
    }
  }
}
