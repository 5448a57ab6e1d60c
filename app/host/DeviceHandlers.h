#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/host/DeviceHandler.h"

/// The registry of every registered handler, in registration order; it owns
/// them. Names of handlers and of functions compare ignoring ASCII case.
class CDeviceHandlers {
 public:
  static constexpr char16_t kDuplicateMessage[] =
      u"There is already a function with the same name <%s> in library <%s>";
  static constexpr char16_t kNoEntryMessage[] = u"Function <%s> from <%s> has no real association";
  static constexpr char16_t kErrorMessage[] = u"Error while executing function <%s> from <%s>:\n";
  static constexpr char16_t kExceptionMessage[] =
      u"An unhandled exception occured while executing function <%s> from <%s>";
  static constexpr std::size_t kMaxErrorText = 4000;

  /// Device-function commands: function f of bound handler h is
  /// kFirstCommand + kCommandsPerHandler * h + f.
  static constexpr int kFirstCommand = 32000;
  static constexpr int kLastCommand = 32400;
  static constexpr int kCommandsPerHandler = 32;

  struct CommandSlot {
    std::size_t handler;
    std::size_t function;
  };
  static int CommandId(std::size_t handler, std::size_t function) {
    return kFirstCommand + kCommandsPerHandler * static_cast<int>(handler) + static_cast<int>(function);
  }
  static bool IsDeviceCommand(int id) { return id >= kFirstCommand && id <= kLastCommand; }
  /// The bound-handler and function index of a device-function command.
  static CommandSlot SlotOf(int id) {
    const int offset = id - kFirstCommand;
    return {static_cast<std::size_t>(offset / kCommandsPerHandler),
            static_cast<std::size_t>(offset % kCommandsPerHandler)};
  }

  CDeviceHandlers() = default;
  CDeviceHandlers(const CDeviceHandlers&) = delete;
  CDeviceHandlers& operator=(const CDeviceHandlers&) = delete;

  /// Told of each handler just before it is deleted, so that nothing keeps it.
  void SetRemovalListener(std::function<void(const CDeviceHandler&)> listener) { listener_ = std::move(listener); }

  std::size_t Count() const { return handlers_.size(); }
  CDeviceHandler& At(std::size_t index) const { return *handlers_[index]; }

  CDeviceHandler* Find(std::u16string_view name) const;
  CDeviceHandler* FindByHandle(CalvexHandle handle) const;
  /// The new handler, or none when a handler of that name exists.
  CDeviceHandler* Add(std::u16string_view name);
  /// False when the handle is not registered.
  bool Remove(CalvexHandle handle);
  /// Removes the first handler of that name; false when there is none.
  bool RemoveByName(std::u16string_view name);
  void RemoveAll();

  /// The first function of that name across the handlers in registry order.
  CDeviceFunction* FindFunction(std::u16string_view name) const;
  /// False for an unknown handle, and for a name any handler has (the user is told).
  bool AddFunction(CalvexHandle handle, std::u16string_view name, CalvexEntry entry, std::u16string_view description,
                   int image);

  /// Runs the function: its result, or -1 when it has no entry or failed
  /// (the user is told). The function may remove its own handler meanwhile.
  static int Invoke(const CDeviceFunction& function);
  /// True while a device function runs.
  static bool InDeviceFunction();

 private:
  void Erase(std::size_t index);

  std::vector<std::unique_ptr<CDeviceHandler>> handlers_;
  std::function<void(const CDeviceHandler&)> listener_;
  std::uintptr_t lastHandle_ = 0;
};
