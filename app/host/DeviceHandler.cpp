/*
 * Finds a handler's functions by name, ignoring case, and appends new ones; owning them through
 * unique_ptr keeps the returned references valid.
 */
#include "app/host/DeviceHandler.h"

#include "app/text/Format.h"

CDeviceFunction* CDeviceHandler::Find(std::u16string_view name) const {
  for (const auto& f : functions_) {
    if (calvex::EqualsNoCase(f->name, name)) return f.get();
  }
  return nullptr;
}

CDeviceFunction& CDeviceHandler::Add(std::unique_ptr<CDeviceFunction> function) {
  return *functions_.emplace_back(std::move(function));
}
