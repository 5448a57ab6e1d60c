// When the main window's commands are enabled: some always, the pattern-file
// openers and the buffer commands only with a loaded device, the pattern
// savers and copies only while a pattern is open.
#pragma once

#include <optional>

namespace commands {

/// Whether the command is enabled now; none for a command whose state is
/// decided elsewhere (frame and pane commands, the operation fields).
std::optional<bool> Enabled(int id, bool deviceLoaded, bool patternOpen);

}  // namespace commands
