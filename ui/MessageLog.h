// The framework's log as the user sees it: what it collected since the last
// idle time comes up in one message box with the program's title (the
// framework's own log window would title it "<program> Error" and put
// several messages in a list).
#pragma once

#include <wx/log.h>

class CMessageLog : public wxLogGui {
 private:
  void DoShowSingleLogMessage(const wxString& message, const wxString& title, int style) override;
  void DoShowMultipleLogMessages(const wxArrayString& messages, const wxArrayInt& severities, const wxArrayLong& times,
                                 const wxString& title, int style) override;
};
