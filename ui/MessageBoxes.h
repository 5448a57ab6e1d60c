// Every message box of the program goes through here: the ones it shows
// itself and the ones the framework shows on its own (its log, its document
// commands, a message box called without a caption), which take the
// program's title as they open.
#pragma once

#include <wx/modalhook.h>
#include <wx/string.h>

#include <string>

#include "app/ports/UserInteraction.h"

class wxWindow;

class CMessageBoxes : public wxModalDialogHook {
 public:
  static constexpr char16_t kTitle[] = u"Calvex 3.2";

  /// Shows a modal message box over parent (none: over no window) and
  /// returns the pressed button. The title stays as given.
  static MsgAnswer Show(wxWindow* parent, const std::u16string& title, const std::u16string& text, MsgIcon icon,
                        MsgButtons buttons);

 protected:
  /// Gives the program's title to message boxes it did not title itself.
  int Enter(wxDialog* dialog) override;

 private:
  /// The message box Show() runs now; its title is chosen.
  static const wxDialog* titled_;
};
