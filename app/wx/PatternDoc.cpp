#include "app/wx/PatternDoc.h"

#include "app/wx/DocTemplate.h"
#include "ui/MainFrame.h"
#include "ui/WxText.h"

bool CPatternDoc::CPattern::Close() {
  if (!CPatternDocument::Close()) return false;
  if (!owner_.inFramework_) {
    owner_.inFramework_ = true;
    owner_.DeleteAllViews();
  }
  return true;
}

CDocTemplate* CPatternDoc::Template() const { return dynamic_cast<CDocTemplate*>(GetDocumentTemplate()); }

void CPatternDoc::Publish(bool open) {
  if (open) SetTitle(ToWx(pattern_.Title()));
  CDocTemplate* type = Template();
  if (auto* frame = type ? dynamic_cast<CMainFrame*>(type->Frame()) : nullptr) frame->SetPatternOpen(open);
}

bool CPatternDoc::OnNewDocument() {
  if (!wxDocument::OnNewDocument()) return false;
  CDocTemplate* type = Template();
  inFramework_ = true;
  const bool created = pattern_.New(type ? type->NextUntitledName() : std::u16string());
  inFramework_ = false;
  if (!created) return false;
  Publish(true);
  SetFilename(GetTitle(), true);
  return true;
}

bool CPatternDoc::OnOpenDocument(const wxString& file) {
  inFramework_ = true;
  const bool opened = pattern_.Open(FromWx(file));
  inFramework_ = false;
  if (!opened) return false;
  Publish(true);
  SetFilename(file, true);
  Modify(false);
  SetDocumentSaved(true);
  return true;
}

bool CPatternDoc::DoSaveDocument(const wxString& file) { return pattern_.Save(FromWx(file)); }

bool CPatternDoc::OnSaveDocument(const wxString& file) {
  if (!wxDocument::OnSaveDocument(file)) return false;
  Publish(true);
  SetFilename(file, true);
  return true;
}

bool CPatternDoc::Save() {
  if (!GetDocumentSaved() || GetFilename().empty()) return SaveAs();
  return OnSaveDocument(GetFilename());
}

bool CPatternDoc::SaveAs() {
  CDocTemplate* type = Template();
  if (!type) return false;
  const std::optional<std::u16string> name = type->AskSaveName(FromWx(GetUserReadableName()));
  if (!name || !OnSaveDocument(ToWx(*name))) return false;
  GetDocumentManager()->AddFileToHistory(ToWx(*name));
  return true;
}

// A pattern whose open failed was never open and logs no closing.
bool CPatternDoc::OnCloseDocument() {
  if (pattern_.IsOpen()) {
    inFramework_ = true;
    const bool closed = pattern_.Close();
    inFramework_ = false;
    if (!closed) return false;
  }
  if (!wxDocument::OnCloseDocument()) return false;
  Publish(false);
  return true;
}
