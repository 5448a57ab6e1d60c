/*
 * Keeps the pane's groups in a vector and notifies observers with kHintChanged after each call
 * that changed something. A call that fails changes nothing and sends no notification, except
 * Clear, which always notifies. Every lookup is a linear search by exact name that takes the first
 * match.
 */
#include "device/PropertiesModel.h"

#include <algorithm>

namespace {

const char16_t kWorkingConditions[] = u"Working conditions";

// Deduces the list type, so it gives a mutable iterator on a mutable list and a const one on a
// const list; end() when no element has the name.
template <typename List>
auto FindByName(List& list, std::u16string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.name == name; });
}

}  // namespace

bool CPropertiesModel::AddGroup(const std::u16string& name) {
  // Only this method adds groups, so group names stay unique.
  if (FindByName(groups_, name) != groups_.end()) return false;
  groups_.push_back({name, {}});
  Changed();
  return true;
}

bool CPropertiesModel::AddGroupItem(const std::u16string& group, const CPropertyItem& item) {
  auto g = FindByName(groups_, group);
  if (g == groups_.end()) return false;
  // Items are not checked for duplicate names, so FindItem and SetWorkingValue only ever reach the
  // first of them.
  g->items.push_back(item);
  Changed();
  return true;
}

bool CPropertiesModel::SetWorkingValue(const CPropertyItem& item) {
  bool updated = false;
  // The loop runs over all groups rather than stopping at the first match, and sends one
  // notification however many items were updated.
  for (auto& group : groups_) {
    if (group.name != kWorkingConditions) continue;
    auto child = FindByName(group.items, item.name);
    if (child == group.items.end()) continue;
    child->value = item.value;
    child->checked = item.checked;
    updated = true;
  }
  if (updated) Changed();
  return updated;
}

bool CPropertiesModel::SetChecked(std::size_t group, std::size_t item, bool checked) {
  // The bounds are checked before indexing, so out-of-range indices return false instead of
  // reading past the vectors.
  if (group >= groups_.size() || item >= groups_[group].items.size()) return false;
  CPropertyItem& target = groups_[group].items[item];
  if (!target.checkBox) return false;
  target.checked = checked;
  Changed();
  return true;
}

void CPropertiesModel::Clear() {
  groups_.clear();
  // Notifies even when there was nothing to remove.
  Changed();
}

const CPropertyItem* CPropertiesModel::FindItem(std::u16string_view group, std::u16string_view name) const {
  auto g = FindByName(groups_, group);
  if (g == groups_.end()) return nullptr;
  auto item = FindByName(g->items, name);
  // The pointer points into groups_, so a later AddGroup or AddGroupItem that reallocates a
  // vector, or Clear, leaves it dangling.
  return item == g->items.end() ? nullptr : &*item;
}
