// Device handlers made up for a test, bound in the order they are made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/host/DeviceHandler.h"

class BoundHandlers {
 protected:
  CDeviceHandler& Handler(std::u16string name) {
    handlers_.push_back(std::make_unique<CDeviceHandler>(std::move(name), nullptr));
    bound_.push_back(handlers_.back().get());
    return *handlers_.back();
  }
  /// A function without code; its description is its name and " it".
  static void Add(CDeviceHandler& handler, std::u16string name, int image) {
    handler.Add(std::make_unique<CDeviceFunction>(name, handler.Name(), nullptr, name + u" it", image));
  }

  std::vector<std::unique_ptr<CDeviceHandler>> handlers_;
  std::vector<CDeviceHandler*> bound_;
};
