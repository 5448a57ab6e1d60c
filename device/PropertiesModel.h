// What the properties pane shows, without the window: groups of items with a
// name, a value text, a description and, for check boxes, their state. The
// desktop pane observes it and only draws.
#pragma once

#include <string>
#include <vector>

#include "device/Observable.h"
#include "device/PropertyGroup.h"

class CPropertiesModel : public CObservable {
 public:
  /// Notification sent after every change of the content.
  static constexpr int kHintChanged = 10;

  /// False, and nothing added, when a group of this name exists.
  bool AddGroup(const std::u16string& name);
  /// Appends the item to the first group of that name; false when there is none.
  bool AddGroupItem(const std::u16string& group, const CPropertyItem& item);
  /// Gives the item's value (text and check state) to the first item of that
  /// name in every group named "Working conditions"; false when none matched.
  bool SetWorkingValue(const CPropertyItem& item);
  /// Sets the state of item `item` of group `group` when it is a check box;
  /// false, and nothing changed, otherwise.
  bool SetChecked(std::size_t group, std::size_t item, bool checked);
  /// Removes every group and item.
  void Clear();

  const std::vector<CPropertyGroup>& Groups() const { return groups_; }
  /// The first item of that name in the first group of that name, or none.
  const CPropertyItem* FindItem(std::u16string_view group, std::u16string_view name) const;

 private:
  void Changed() { Notify(kHintChanged, nullptr); }
  std::vector<CPropertyGroup> groups_;
};
