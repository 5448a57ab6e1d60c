/*
 * Routes the framework's open and close of a device document to the core device through
 * FromFramework, so a close started there leaves the windows to the framework.
 */
#include "ui/CalvexDoc.h"

#include "ui/WxText.h"

bool CCalvexDoc::OnOpenDocument(const wxString& file) {
  // A failed open in the core stops here, before the title, file name or saved state are touched.
  if (!FromFramework([&](CDeviceDocument& device) { return device.Open(FromWx(file)); })) return false;
  SetTitle(ToWx(Device().Title()));
  SetFilename(file, true);
  Modify(false);
  SetDocumentSaved(true);
  return true;
}

bool CCalvexDoc::OnCloseDocument() {
  return FromFramework([](CDeviceDocument& device) { return device.Close(); }) && wxDocument::OnCloseDocument();
}
