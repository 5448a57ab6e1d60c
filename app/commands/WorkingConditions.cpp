/*
 * Turns a properties-pane check box change into a device property write for the three
 * working-condition items, looked up by exact item name in kBindings.
 */
#include "app/commands/WorkingConditions.h"

#include "app/host/Host.h"
#include "device/DeviceSetup.h"
#include "include/CalvexApi.h"

namespace working {

namespace {

struct Binding {
  const char16_t* item;
  const char16_t* key;
};

constexpr Binding kBindings[] = {
    {u"Sequential read", u"DeviceSeqRead"},
    {u"Page mode", u"DevicePageMode"},
    {u"Write Protect", u"DeviceWriteProtect"},
};

}  // namespace

const char16_t* KeyFor(std::u16string_view itemName) {
  for (const Binding& b : kBindings) {
    if (itemName == b.item) return b.key;
  }
  return nullptr;
}

bool ApplyCheckBoxChange(CPropertiesModel& pane, std::size_t group, std::size_t item, bool ticked) {
  // The pane's state changes first and stays changed even when no property is written afterwards;
  // a refused change stops here.
  if (!pane.SetChecked(group, item, ticked)) return false;
  const CPropertyGroup& g = pane.Groups()[group];
  if (g.name != setup::kWorkingGroup || Host().Ui() == nullptr) return false;
  const char16_t* key = KeyFor(g.items[item].name);
  if (!key) return false;
  return DevicePropertySet(key, ticked ? u"1" : u"0") != 0;
}

}  // namespace working
