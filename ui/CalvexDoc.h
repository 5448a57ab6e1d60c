#pragma once

#include "device/DeviceDocument.h"
#include "ui/CoreDoc.h"

/// The device document: the framework's document over the core's open
/// device, shown in the DUT buffer's grid.
class CCalvexDoc : public CCoreDoc<CDeviceDocument> {
 public:
  bool OnOpenDocument(const wxString& file) override;
  bool OnCloseDocument() override;

  CDeviceDocument& Device() { return CoreDocument(); }
};
