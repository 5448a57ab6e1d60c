#pragma once

#include <wx/docview.h>

/// The document manager, with a recent-files list of four entries.
class CDocManager : public wxDocManager {
 public:
  static constexpr int kRecentFiles = 4;

  CDocManager() { Initialize(); }

  wxFileHistory* OnCreateFileHistory() override;
};
