/*
 * Binds a document type to the framework. The constructor passes the type's filter, pattern,
 * extension and registry fields to the template, and the factories supply a document per new
 * document and a grid per window.
 */
#include "app/wx/DocTemplate.h"

#include "app/text/Format.h"
#include "app/documents/OpenPrompt.h"
#include "app/wx/DocGridView.h"
#include "ui/WxText.h"

namespace {

wxString WithoutDot(const std::u16string& extension) {
  // A leading dot is dropped, so ".hex" and "hex" both give "hex".
  return ToWx(extension.starts_with(u'.') ? extension.substr(1) : extension);
}

}  // namespace

CDocTemplate::CDocTemplate(wxDocManager* manager, const CDocumentType& type, const COpenPrompt& prompt,
                           DocFactory makeDoc, GridFactory makeGrid)
    : wxDocTemplate(manager, ToWx(type.FieldText(CDocumentType::FilterName)), ToWx(type.FilePattern()), wxString(),
                    WithoutDot(type.FieldText(CDocumentType::Extension)),
                    ToWx(type.FieldText(CDocumentType::RegTypeId)), ToWx(type.FieldText(CDocumentType::RegTypeName))),
      type_(type),
      prompt_(prompt),
      makeDoc_(std::move(makeDoc)),
      makeGrid_(std::move(makeGrid)) {}

std::u16string CDocTemplate::NextUntitledName() {
  // The counter rises before formatting, so the first untitled document ends in 1, and numbers are
  // not reused within one template.
  return type_.FieldText(CDocumentType::NewFileName) + calvex::Format(u"%d", ++untitled_);
}

std::optional<std::u16string> CDocTemplate::AskSaveName(const std::u16string& fileName) const {
  return prompt_.AskSave(type_.Type(), fileName);
}

wxDocument* CDocTemplate::DoCreateDocument() { return makeDoc_(); }

wxView* CDocTemplate::DoCreateView() { return new CDocGridView; }
