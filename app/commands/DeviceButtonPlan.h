// Which buttons a loaded device's handlers get on the Device Functions
// category: one per visible function, its command id fixed by the handler's
// place in the bound list and the function's place in the handler.
#pragma once

#include <string>
#include <vector>

class CDeviceHandler;

class CDeviceButtonPlan {
 public:
  static constexpr char16_t kTooManyMessage[] = u"Too many functions (%d) in device handler '%s' - Contact vendor";

  enum class Place { MainOperations, Contact };

  struct Button {
    int id;
    std::u16string text;
    std::u16string description;
    int image;
    Place place;
  };

  explicit CDeviceButtonPlan(const std::vector<CDeviceHandler*>& bound);

  /// In handler order, each handler's functions in registration order.
  const std::vector<Button>& Buttons() const { return buttons_; }
  /// Messages for handlers that were left out, in handler order.
  const std::vector<std::u16string>& Messages() const { return messages_; }
  /// True when some handler put a button on Main Operations: the operation
  /// fields then take their values from the device.
  bool ResetFields() const { return resetFields_; }

 private:
  std::vector<Button> buttons_;
  std::vector<std::u16string> messages_;
  bool resetFields_ = false;
};
