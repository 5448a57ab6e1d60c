#include "ui/MainFrame.h"

#include <algorithm>

#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "ui/OutputWnd.h"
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
    default: return MsgAnswer::Ok;
  }
}

}  // namespace

CMainFrame::CMainFrame(wxDocManager* manager)
    : wxDocParentFrameAny(manager, nullptr, wxID_ANY, "Calvex", wxDefaultPosition, wxSize(1024, 720)) {
  panes_.SetManagedWindow(this);
  // The tabbed document area fills what the panes leave.
  panes_.AddPane(GetClientWindow(), wxAuiPaneInfo().Name("Documents").CenterPane().PaneBorder(false));
  CreateStatusBar(2);
  output_ = new COutputWnd(this);
  panes_.AddPane(output_, wxAuiPaneInfo()
                              .Name("Output")
                              .Caption("Output")
                              .Bottom()
                              .BestSize(100, 100)
                              .MinSize(100, 100)
                              .Floatable(true)
                              .Gripper(true)
                              .CloseButton(true));
  panes_.Update();
}

CMainFrame::~CMainFrame() { panes_.UnInit(); }

MsgAnswer CMainFrame::MessageBox(const std::u16string& text, MsgIcon icon, MsgButtons buttons) {
  wxMessageDialog dialog(this, ToWx(text), ToWx(kMessageTitle), StyleOf(icon, buttons));
  if (buttons == MsgButtons::AbortRetryIgnore) dialog.SetYesNoCancelLabels("&Abort", "&Retry", "&Ignore");
  if (buttons == MsgButtons::RetryCancel) dialog.SetOKCancelLabels("&Retry", wxID_CANCEL);
  return AnswerOf(dialog.ShowModal(), buttons);
}

void CMainFrame::LogLine(const std::u16string& text) { output_->AppendLine(ToWx(text)); }

void CMainFrame::SetProgress(const std::u16string& text, int position) {
  GetStatusBar()->SetStatusText(ToWx(text), 0);
  GetStatusBar()->SetStatusText(wxString::Format("%d%%", std::clamp(position, 0, 100)), 1);
}

void CMainFrame::SetCaption(const std::u16string& text) { SetStatusText(ToWx(text), 0); }

void CMainFrame::WaitCursor(bool on) {
  if (on) wxBeginBusyCursor();
  else if (wxIsBusy()) wxEndBusyCursor();
}
