// The caption bar: a strip across the top of the client area that shows one
// hint at a time, drawn as an information bar with an icon and a close button.
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/panel.h>
#include <wx/stattext.h>

class CCaptionBar : public wxPanel {
 public:
  static constexpr int kId = 221;
  static constexpr char16_t kWelcome[] = u"Welcome to Calvex.";
  static constexpr char16_t kImageTipTitle[] = u"Important";
  static constexpr char16_t kImageTipText[] = u"Here is an informational message for the user.";
  static constexpr int kImageSize = 20;

  explicit CCaptionBar(wxWindow* parent);

  /// Replaces the text, shown or not.
  void SetText(const wxString& text);
  wxString GetText() const { return text_->GetLabelText(); }
  /// Its click (wxID_CLOSE) reaches the parent as a button event.
  wxBitmapButton* CloseButton() const { return close_; }

 private:
  wxStaticText* text_;
  wxBitmapButton* close_;
};
