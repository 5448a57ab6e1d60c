/*
 * Caps the manager's recent-files list at kRecentFiles entries.
 */
#include "app/wx/DocManager.h"

#include <wx/filehistory.h>

wxFileHistory* CDocManager::OnCreateFileHistory() { return new wxFileHistory(kRecentFiles); }
