#pragma once

#include <vector>

class CDeviceHandler;

/**
 * The main-window port: what opening and closing a device change in the main
 * window's ribbon. The desktop frame implements it; calvex-cli has no ribbon
 * and ignores the calls; tests record them.
 */
class CMainWindow {
 public:
  /// Tags of the ribbon categories.
  static constexpr int kHomeCategory = 100;
  static constexpr int kDeviceCategory = 101;

  virtual ~CMainWindow() = default;

  /// Removes a Device Functions category left from an earlier device,
  /// recomputes the layout, activates Home when it exists, redraws.
  virtual void RemoveDeviceCategory() = 0;
  /// Sets m_bDeviceLoaded and m_bRemoveDeviceCategory, then recomputes,
  /// updates and redraws the ribbon.
  virtual void SetDeviceMode(bool deviceLoaded, bool removeDeviceCategory) = 0;
  /// Builds the Device Functions category: one button per visible function of
  /// the bound handlers.
  virtual void BuildDeviceFunctions(const std::vector<CDeviceHandler*>& bound) = 0;
};
