// Copying the output pane's lines to the clipboard.
#pragma once

#include <string>
#include <vector>

#include "app/ports/Clipboard.h"

namespace outputcopy {

inline constexpr char16_t kOpenFailed[] = u"Failed to open clipboard";
inline constexpr char16_t kEmptyFailed[] = u"Failed to empty clipboard";
inline constexpr char16_t kSetFailed[] = u"Failed to set clipboard data";
inline constexpr char16_t kCloseFailed[] = u"Failed to close clipboard";

/// Every line followed by CR LF, the last one too; empty for no lines.
std::u16string ClipboardText(const std::vector<std::u16string>& lines);

/// Puts the lines on the clipboard. A failing step is shown in a message box
/// and ends the copy; a clipboard that was opened is always closed again.
void CopyLines(CClipboard& clipboard, const std::vector<std::u16string>& lines);

}  // namespace outputcopy
