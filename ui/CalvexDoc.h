#pragma once

#include <wx/docview.h>

#include "device/DeviceDocument.h"

/// The device document: the framework's document over the core's open
/// device, shown in the DUT buffer's grid.
class CCalvexDoc : public wxDocument {
 public:
  CCalvexDoc() : device_(*this) {}

  bool OnOpenDocument(const wxString& file) override;
  bool OnCloseDocument() override;

  CDeviceDocument& Device() { return device_; }

 private:
  /// The core's device; a close the core starts (another document opening)
  /// also closes this document's windows.
  class CDevice : public CDeviceDocument {
   public:
    explicit CDevice(CCalvexDoc& owner) : owner_(owner) {}
    bool Close() override;

   private:
    CCalvexDoc& owner_;
  };

  CDevice device_;
  /// True while the framework opens or closes this document itself.
  bool inFramework_ = false;
};
