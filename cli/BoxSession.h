#pragma once

#include <memory>

#include "app/host/Host.h"
#include "box/Hardware.h"
#include "box/UsbDriver.h"
#include "box/UsbLink.h"

/// The host's link to the box and its hardware object for one command; the
/// link is given back at the end, so a simulated box saves its state file.
class CBoxSession {
 public:
  /// False when no box was found (the link has said why).
  bool Connect(std::unique_ptr<CUsbDriver> driver) {
    Host().SetLink(std::make_unique<CUsbLink>(std::move(driver)));
    if (!Host().Link()->FindBox()) return false;
    Host().SetHardware(std::make_unique<CHardware>(*Host().Link()));
    return true;
  }
  ~CBoxSession() {
    Host().SetHardware(nullptr);
    Host().SetLink(nullptr);
  }
  CBoxSession() = default;
  CBoxSession(const CBoxSession&) = delete;
  CBoxSession& operator=(const CBoxSession&) = delete;
};
