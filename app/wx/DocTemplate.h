// A document type of the desktop program: makes its document and, for each
// window, a view that shows the type's grid in a child frame of the main frame.
#pragma once

#include <wx/aui/aui.h>
#include <wx/docview.h>

#include <functional>
#include <optional>
#include <string>

#include "app/documents/DocumentType.h"

class CGridView;
class COpenPrompt;

class CDocTemplate : public wxDocTemplate {
 public:
  using DocFactory = std::function<wxDocument*()>;
  using GridFactory = std::function<CGridView*()>;

  CDocTemplate(wxDocManager* manager, const CDocumentType& type, const COpenPrompt& prompt, DocFactory makeDoc,
               GridFactory makeGrid);

  const CDocumentType& Type() const { return type_; }
  /// The frame whose tabs the document windows become; none before it exists.
  wxAuiMDIParentFrame* Frame() const { return frame_; }
  void SetFrame(wxAuiMDIParentFrame* frame) { frame_ = frame; }
  CGridView* MakeGrid() const { return makeGrid_(); }
  /// The name of the next untitled document: the type's name and a count ("Hex1").
  std::u16string NextUntitledName();
  /// Asks for a file name to save a document of this type under.
  std::optional<std::u16string> AskSaveName(const std::u16string& fileName) const;

 protected:
  wxDocument* DoCreateDocument() override;
  wxView* DoCreateView() override;

 private:
  const CDocumentType& type_;
  const COpenPrompt& prompt_;
  DocFactory makeDoc_;
  GridFactory makeGrid_;
  wxAuiMDIParentFrame* frame_ = nullptr;
  int untitled_ = 0;
};
