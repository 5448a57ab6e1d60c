// The main window's status bar: the maker's link, an empty pane for command
// prompts, the progress text and the progress bar. Their numbers are too high
// for window ids; the fields are found through this class instead.
#pragma once

#include <wx/hyperlink.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include "ui/ProgressBar.h"

class CStatusBar : public wxStatusBar {
 public:
  static constexpr char16_t kProgressTextTip[] = u"Shows infos about the progress bar";
  static constexpr char16_t kProgressBarTip[] = u"Shows the progress for misc operations";
  /// The progress text pane is as wide as this text.
  static constexpr char16_t kProgressTextSample[] = u"Done writing the device";
  static constexpr int kProgressRange = 100;
  static constexpr int kProgressBarWidth = 90;
  static constexpr int kProgressBarHeight = 22;

  /// The fields, left to right.
  enum Field { kLinkField, kPromptField, kProgressTextField, kProgressBarField, kFieldCount };

  explicit CStatusBar(wxWindow* parent);

  /// Progress text and bar; the position is held to 0 .. 100.
  void SetProgress(const wxString& text, int position);

  wxHyperlinkCtrl* Link() const { return link_; }
  wxStaticText* ProgressText() const { return progressText_; }
  CProgressBar* ProgressBar() const { return progressBar_; }

 private:
  void PlaceControls();

  wxHyperlinkCtrl* link_;
  wxStaticText* progressText_;
  CProgressBar* progressBar_;
};
