// Whether a command may run now, as the window's update handlers say.
#pragma once

#include <wx/event.h>
#include <wx/window.h>

#include <optional>

/// The enabled state the handlers reachable from `window` give the
/// command; none when no handler sets it.
inline std::optional<bool> CommandState(wxWindow& window, int command) {
  wxUpdateUIEvent query(command);
  query.SetEventObject(&window);
  if (!window.ProcessWindowEvent(query) || !query.GetSetEnabled()) return std::nullopt;
  return query.GetEnabled();
}
