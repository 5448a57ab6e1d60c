/*
 * Serves the clipboard port through wxWidgets' global clipboard, wrapping text in a text data
 * object; clearing and closing report success unconditionally.
 */
#include "ui/SystemClipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "ui/WxText.h"

bool CSystemClipboard::Open() { return wxTheClipboard->Open(); }

bool CSystemClipboard::Empty() {
  wxTheClipboard->Clear();
  return true;
}

bool CSystemClipboard::SetUnicodeText(const std::u16string& text) {
  return wxTheClipboard->SetData(new wxTextDataObject(ToWx(text)));
}

bool CSystemClipboard::Close() {
  wxTheClipboard->Close();
  return true;
}
