// The saved document-window state: the files that were open when the
// program ended, reopened by the next plain start.
#pragma once

#include <string>
#include <vector>

#include "app/ports/SettingsStore.h"

class CWorkspace {
 public:
  static constexpr char16_t kSection[] = u"Workspace";
  static constexpr char16_t kCountKey[] = u"Documents";
  static constexpr char16_t kDocumentKey[] = u"Document%d";
  /// More than this many entries is not a state this program wrote.
  static constexpr int kMaxDocuments = 16;

  /// Replaces the saved state with these files, in opening order.
  static void Save(CSettingsStore& store, const std::vector<std::u16string>& paths);
  /// The saved files in opening order; none when no state was saved.
  static std::vector<std::u16string> Load(const CSettingsStore& store);
};
