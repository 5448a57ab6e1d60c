/*
 * Maps the program's icon and button sets onto wxMessageDialog styles and maps the pressed button
 * back to an answer; as a modal-dialog hook it also retitles message boxes the program did not
 * title. Show records the dialog it runs in titled_ so that Enter, called as each modal dialog
 * opens, leaves that one's title alone, and the saved outer value keeps nested boxes right.
 */
#include "ui/MessageBoxes.h"

#include <wx/msgdlg.h>

#include "ui/WxText.h"

namespace {

long StyleOf(MsgIcon icon, MsgButtons buttons) {
  long style = 0;
  switch (buttons) {
    case MsgButtons::Ok: style = wxOK; break;
    case MsgButtons::OkCancel: style = wxOK | wxCANCEL; break;
    case MsgButtons::YesNo: style = wxYES_NO; break;
    case MsgButtons::YesNoCancel: style = wxYES_NO | wxCANCEL; break;
    // wx has no abort/retry/ignore set: Yes stands for Abort, No for Retry
    // and Cancel for Ignore, with the buttons relabelled.
    case MsgButtons::AbortRetryIgnore: style = wxYES_NO | wxCANCEL; break;
    // OK stands for Retry here, relabelled in Show.
    case MsgButtons::RetryCancel: style = wxOK | wxCANCEL; break;
  }
  switch (icon) {
    case MsgIcon::None: style |= wxICON_NONE; break;
    case MsgIcon::Error: style |= wxICON_ERROR; break;
    case MsgIcon::Warning: style |= wxICON_WARNING; break;
    case MsgIcon::Question: style |= wxICON_QUESTION; break;
    case MsgIcon::Information: style |= wxICON_INFORMATION; break;
  }
  return style;
}

MsgAnswer AnswerOf(int result, MsgButtons buttons) {
  if (buttons == MsgButtons::AbortRetryIgnore) {
    return result == wxID_YES ? MsgAnswer::Abort : result == wxID_NO ? MsgAnswer::Retry : MsgAnswer::Ignore;
  }
  if (buttons == MsgButtons::RetryCancel) return result == wxID_OK ? MsgAnswer::Retry : MsgAnswer::Cancel;
  switch (result) {
    case wxID_YES: return MsgAnswer::Yes;
    case wxID_NO: return MsgAnswer::No;
    case wxID_CANCEL: return MsgAnswer::Cancel;
    // Any other result, such as wxID_OK, counts as Ok.
    default: return MsgAnswer::Ok;
  }
}

}  // namespace

const wxDialog* CMessageBoxes::titled_ = nullptr;

MsgAnswer CMessageBoxes::Show(wxWindow* parent, const std::u16string& title, const std::u16string& text, MsgIcon icon,
                              MsgButtons buttons) {
  wxMessageDialog dialog(parent, ToWx(text), ToWx(title), StyleOf(icon, buttons));
  if (buttons == MsgButtons::AbortRetryIgnore) dialog.SetYesNoCancelLabels("&Abort", "&Retry", "&Ignore");
  if (buttons == MsgButtons::RetryCancel) dialog.SetOKCancelLabels("&Retry", wxID_CANCEL);
  // A box may open another (a plug-in's message while one is up).
  const wxDialog* outer = titled_;
  titled_ = &dialog;
  const int result = dialog.ShowModal();
  // Restored before returning, so after a nested box closes the outer box is again the one whose
  // title is kept.
  titled_ = outer;
  return AnswerOf(result, buttons);
}

int CMessageBoxes::Enter(wxDialog* dialog) {
  auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
  // Only message dialogs are retitled; other dialogs keep their titles, and wxID_NONE lets every
  // dialog show as usual.
  if (box && dialog != titled_) box->SetTitle(ToWx(kTitle));
  return wxID_NONE;
}
