#pragma once

#include "patterns/PatternDocument.h"
#include "ui/CoreDoc.h"

class CDocTemplate;

/// A pattern document of either kind: the framework's document over the
/// core's pattern, shown in the pattern buffer's grid.
class CPatternDoc : public CCoreDoc<CPatternDocument> {
 public:
  explicit CPatternDoc(CPatternDocument::Kind kind) : CCoreDoc(kind) {}

  bool OnNewDocument() override;
  bool OnOpenDocument(const wxString& file) override;
  bool OnSaveDocument(const wxString& file) override;
  bool OnCloseDocument() override;
  /// Writes the file under its own name, edited or not; a pattern without
  /// a file of its own asks for one.
  bool Save() override;
  /// Asks for a name through the document type's save prompt.
  bool SaveAs() override;

  CPatternDocument& Pattern() { return CoreDocument(); }

 protected:
  bool DoSaveDocument(const wxString& file) override;

 private:
  CDocTemplate* Template() const;
  /// Shows the core's title and tells the main frame whether a pattern is open.
  void Publish(bool open);
  /// The file name the save prompt proposes: the file's own, or the
  /// title without its "File: " prefix and with the type's extension.
  std::u16string ProposedName(const CDocTemplate& type) const;
};
