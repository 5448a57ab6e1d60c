/*
 * Shows a modal file dialog over the top window and returns the chosen path, or nothing when
 * cancelled.
 */
#include "app/wx/WxFilePrompt.h"

#include <wx/app.h>
#include <wx/filedlg.h>

#include "ui/WxText.h"

std::optional<std::u16string> CWxFilePrompt::Ask(const Request& request) {
  wxString wildcard;
  for (const Filter& f : request.filters) {
    if (!wildcard.empty()) wildcard += "|";
    // Filters join as text|pattern pairs separated by "|", so two filters give "A|*.a|B|*.b".
    wildcard += ToWx(f.text) + "|" + ToWx(f.pattern);
  }
  const long style = request.save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
  wxFileDialog dialog(wxTheApp->GetTopWindow(), ToWx(request.title), ToWx(request.folder), ToWx(request.fileName),
                      wildcard, style);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return FromWx(dialog.GetPath());
}
