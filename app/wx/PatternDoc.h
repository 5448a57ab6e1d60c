#pragma once

#include <wx/docview.h>

#include "patterns/PatternDocument.h"

class CDocTemplate;

/// A pattern document of either kind: the framework's document over the
/// core's pattern, shown in the pattern buffer's grid.
class CPatternDoc : public wxDocument {
 public:
  explicit CPatternDoc(CPatternDocument::Kind kind) : pattern_(*this, kind) {}

  bool OnNewDocument() override;
  bool OnOpenDocument(const wxString& file) override;
  bool OnSaveDocument(const wxString& file) override;
  bool OnCloseDocument() override;
  /// Writes the file under its own name, edited or not; a pattern without
  /// a file of its own asks for one.
  bool Save() override;
  /// Asks for a name through the document type's save prompt.
  bool SaveAs() override;

  CPatternDocument& Pattern() { return pattern_; }

 protected:
  bool DoSaveDocument(const wxString& file) override;

 private:
  class CPattern : public CPatternDocument {
   public:
    CPattern(CPatternDoc& owner, Kind kind) : CPatternDocument(kind), owner_(owner) {}
    bool Close() override;

   private:
    CPatternDoc& owner_;
  };

  CDocTemplate* Template() const;
  /// Shows the core's title and tells the main frame whether a pattern is open.
  void Publish(bool open);

  CPattern pattern_;
  bool inFramework_ = false;
};
