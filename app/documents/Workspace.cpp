/*
 * Stores the list of open document paths as numbered keys Document1, Document2 and so on, plus a
 * count, and reads back as many as that count names.
 */
#include "app/documents/Workspace.h"

#include <algorithm>

#include "app/text/Format.h"

using calvex::Format;

void CWorkspace::Save(CSettingsStore& store, const std::vector<std::u16string>& paths) {
  // Only the first kMaxDocuments paths are written; any further ones are dropped.
  const int count = std::min(static_cast<int>(paths.size()), kMaxDocuments);
  for (int i = 0; i < count; ++i)
    store.Write(kSection, Format(kDocumentKey, i + 1), paths[static_cast<std::size_t>(i)]);
  store.Write(kSection, kCountKey, Format(u"%d", count));
}

std::vector<std::u16string> CWorkspace::Load(const CSettingsStore& store) {
  std::vector<std::u16string> paths;
  if (!store.HasSection(kSection)) return paths;
  // A count outside 0 to 16 is clamped into that range; an entry that is empty or missing is
  // skipped.
  const int count = std::clamp(calvex::ReadInt(store.Read(kSection, kCountKey, u"0")), 0, kMaxDocuments);
  for (int i = 1; i <= count; ++i) {
    std::u16string path = store.Read(kSection, Format(kDocumentKey, i), u"");
    if (!path.empty()) paths.push_back(std::move(path));
  }
  return paths;
}
