#include "ui/CalvexDoc.h"

#include "ui/WxText.h"

bool CCalvexDoc::CDevice::Close() {
  if (!CDeviceDocument::Close()) return false;
  // The windows go too; the last one takes this document with it.
  if (!owner_.inFramework_) {
    owner_.inFramework_ = true;
    owner_.DeleteAllViews();
  }
  return true;
}

bool CCalvexDoc::OnOpenDocument(const wxString& file) {
  inFramework_ = true;
  const bool opened = device_.Open(FromWx(file));
  inFramework_ = false;
  if (!opened) return false;
  SetTitle(ToWx(device_.Title()));
  SetFilename(file, true);
  Modify(false);
  SetDocumentSaved(true);
  return true;
}

bool CCalvexDoc::OnCloseDocument() {
  inFramework_ = true;
  const bool closed = device_.Close();
  inFramework_ = false;
  return closed && wxDocument::OnCloseDocument();
}
