/*
 * Routes the framework's document events to the core pattern. New, open and close go through
 * FromFramework, writing goes through Pattern().Save, and Publish then updates the title and the
 * main frame's pattern-open state. Save and SaveAs bypass the framework's prompt: a named pattern
 * is rewritten even when unedited, and an unnamed one asks through the template.
 */
#include "app/wx/PatternDoc.h"

#include <wx/filename.h>

#include "app/wx/DocTemplate.h"
#include "ui/MainFrame.h"
#include "ui/WxText.h"

CDocTemplate* CPatternDoc::Template() const { return dynamic_cast<CDocTemplate*>(GetDocumentTemplate()); }

void CPatternDoc::Publish(bool open) {
  if (open) SetTitle(ToWx(Pattern().Title()));
  CDocTemplate* type = Template();
  // Only a main frame that is a CMainFrame is told.
  if (auto* frame = type ? dynamic_cast<CMainFrame*>(type->Frame()) : nullptr) frame->SetPatternOpen(open);
}

bool CPatternDoc::OnNewDocument() {
  if (!wxDocument::OnNewDocument()) return false;
  CDocTemplate* type = Template();
  // Without a template, the pattern is created with an empty name.
  const std::u16string name = type ? type->NextUntitledName() : std::u16string();
  if (!FromFramework([&](CPatternDocument& pattern) { return pattern.New(name); })) return false;
  Publish(true);
  // The untitled title becomes the file name for the views. Save still asks for a name because the
  // document is not marked saved.
  SetFilename(GetTitle(), true);
  return true;
}

bool CPatternDoc::OnOpenDocument(const wxString& file) {
  if (!FromFramework([&](CPatternDocument& pattern) { return pattern.Open(FromWx(file)); })) return false;
  Publish(true);
  SetFilename(file, true);
  // A freshly opened file counts as unedited and saved, so Save later rewrites it under this name
  // without asking.
  Modify(false);
  SetDocumentSaved(true);
  return true;
}

bool CPatternDoc::DoSaveDocument(const wxString& file) { return Pattern().Save(FromWx(file)); }

bool CPatternDoc::OnSaveDocument(const wxString& file) {
  // The base class writes through DoSaveDocument; the title is republished only after that
  // succeeds.
  if (!wxDocument::OnSaveDocument(file)) return false;
  Publish(true);
  SetFilename(file, true);
  return true;
}

bool CPatternDoc::Save() {
  if (!GetDocumentSaved() || GetFilename().empty()) return SaveAs();
  return OnSaveDocument(GetFilename());
}

std::u16string CPatternDoc::ProposedName(const CDocTemplate& type) const {
  if (GetDocumentSaved() && !GetFilename().empty()) return FromWx(wxFileName(GetFilename()).GetFullName());
  // The displayed title carries a prefix that is no part of a file name.
  std::u16string name = FromWx(GetTitle());
  const std::u16string_view prefix = CPatternDocument::kTitlePrefix;
  // For example, a title of kTitlePrefix followed by Hex2 proposes Hex2 with the type's extension
  // appended.
  if (name.starts_with(prefix)) name.erase(0, prefix.size());
  return name + type.Type().FieldText(CDocumentType::Extension);
}

bool CPatternDoc::SaveAs() {
  CDocTemplate* type = Template();
  if (!type) return false;
  const std::optional<std::u16string> name = type->AskSaveName(ProposedName(*type));
  // A cancelled prompt or a failed write leaves the recent-files history unchanged.
  if (!name || !OnSaveDocument(ToWx(*name))) return false;
  GetDocumentManager()->AddFileToHistory(ToWx(*name));
  return true;
}

// A pattern whose open failed was never open and logs no closing.
bool CPatternDoc::OnCloseDocument() {
  if (Pattern().IsOpen() && !FromFramework([](CPatternDocument& pattern) { return pattern.Close(); })) return false;
  if (!wxDocument::OnCloseDocument()) return false;
  Publish(false);
  return true;
}
