#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/host/DeviceFunction.h"
#include "include/CalvexApi.h"

/// A named set of device functions registered by one plug-in. It owns its
/// functions, held in registration order: a function's index in this list is
/// its function index.
class CDeviceHandler {
 public:
  CDeviceHandler(std::u16string name, CalvexHandle handle) : name_(std::move(name)), handle_(handle) {}
  virtual ~CDeviceHandler() = default;
  CDeviceHandler(const CDeviceHandler&) = delete;
  CDeviceHandler& operator=(const CDeviceHandler&) = delete;

  const std::u16string& Name() const { return name_; }
  /// What the plug-in holds to name this handler. Handles are never reused,
  /// so a plug-in that keeps one past its handler's removal names nothing.
  CalvexHandle Handle() const { return handle_; }

  std::size_t Count() const { return functions_.size(); }
  CDeviceFunction& At(std::size_t index) const { return *functions_[index]; }
  /// The first function of that name (ASCII case ignored), or none.
  CDeviceFunction* Find(std::u16string_view name) const;
  CDeviceFunction& Add(std::unique_ptr<CDeviceFunction> function);

 private:
  std::u16string name_;
  CalvexHandle handle_;
  std::vector<std::unique_ptr<CDeviceFunction>> functions_;
};
