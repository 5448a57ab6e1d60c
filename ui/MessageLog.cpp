/*
 * Turns the framework's gathered log messages into one message box, shown through
 * CMessageBoxes::Show over the application's top window with the program's title and an icon taken
 * from the log style.
 */
#include "ui/MessageLog.h"

#include <wx/app.h>
#include <wx/defs.h>

#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

namespace {

MsgIcon IconOf(int style) {
  // Error outranks warning; any other style, plain messages included, gets the information icon.
  if (style & wxICON_ERROR) return MsgIcon::Error;
  if (style & wxICON_WARNING) return MsgIcon::Warning;
  return MsgIcon::Information;
}

void ShowLogged(const wxString& text, int style) {
  CMessageBoxes::Show(wxTheApp->GetTopWindow(), CMessageBoxes::kTitle, FromWx(text), IconOf(style), MsgButtons::Ok);
}

}  // namespace

void CMessageLog::DoShowSingleLogMessage(const wxString& message, const wxString&, int style) {
  ShowLogged(message, style);
}

// The messages one under another, oldest first.
void CMessageLog::DoShowMultipleLogMessages(const wxArrayString& messages, const wxArrayInt&, const wxArrayLong&,
                                            const wxString&, int style) {
  wxString text;
  for (const wxString& message : messages) {
    // A newline goes before every message but the first, so "a" and "b" become "a\nb".
    if (!text.empty()) text += '\n';
    text += message;
  }
  ShowLogged(text, style);
}
