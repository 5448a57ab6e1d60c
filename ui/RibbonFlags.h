// The main window's three state flags and the one decision made from them:
// whether a paint is the moment to drop the Device Functions category.
#pragma once

class CRibbonFlags {
 public:
  /// True while a pattern document is open.
  bool m_bPatternOpen = false;
  /// True while a device document is loaded.
  bool m_bDeviceLoaded = false;
  /// The Device Functions category is to go at the next paint, unless a
  /// device is loaded by then.
  bool m_bRemoveDeviceCategory = false;

  bool RemovalDue() const { return m_bRemoveDeviceCategory && !m_bDeviceLoaded; }
};
