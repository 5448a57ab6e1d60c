#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "app/host/Host.h"
#include "box/Hardware.h"
#include "box/UsbDriver.h"
#include "box/UsbLink.h"
#include "boxsim/BoxDriverChoice.h"
#include "cli/CliContext.h"

/// The host's link to the box and its hardware object for one command; the
/// link is given back at the end, so a simulated box saves its state file.
class CBoxSession {
 public:
  static constexpr char kNoBox[] = "calvex-cli: no box answers (none is attached, or it cannot be opened)\n";

  /// False when no box was found or none opens.
  bool Connect(std::unique_ptr<CUsbDriver> driver) {
    Host().SetLink(std::make_unique<CUsbLink>(std::move(driver)));
    // The link reports a box whose pipes never opened at its first command;
    // a script needs to know at once.
    if (!Host().Link()->FindBox() || Host().Link()->DeviceIndex() < 0) return false;
    Host().SetHardware(std::make_unique<CHardware>(*Host().Link()));
    return true;
  }
  /// Connects to the box that --box names (a real one when empty): 0, or the
  /// exit status that says why not, told on `err`.
  int Open(const std::string& boxOption, std::ostream& err) {
    std::unique_ptr<CUsbDriver> driver = MakeBoxDriver(boxOption, err);
    if (!driver) return exitcode::kUsage;
    if (Connect(std::move(driver))) return exitcode::kOk;
    err << kNoBox;
    return exitcode::kNoBox;
  }
  ~CBoxSession() {
    Host().SetHardware(nullptr);
    Host().SetLink(nullptr);
  }
  CBoxSession() = default;
  CBoxSession(const CBoxSession&) = delete;
  CBoxSession& operator=(const CBoxSession&) = delete;
};
