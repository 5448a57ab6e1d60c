#include "app/commands/OutputCopy.h"

#include <new>

#include "app/host/Host.h"

namespace outputcopy {

namespace {

// A log of any length can be copied: a text too large to build fails like a
// clipboard that refuses it.
bool SetText(CClipboard& clipboard, const std::vector<std::u16string>& lines) {
  try {
    return clipboard.SetUnicodeText(ClipboardText(lines));
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

std::u16string ClipboardText(const std::vector<std::u16string>& lines) {
  std::size_t length = 0;
  for (const auto& line : lines) length += line.size() + 2;
  std::u16string text;
  text.reserve(length);
  for (const auto& line : lines) {
    text += line;
    text += u"\r\n";
  }
  return text;
}

void CopyLines(CClipboard& clipboard, const std::vector<std::u16string>& lines) {
  if (!clipboard.Open()) {
    Host().Message(kOpenFailed);
    return;
  }
  const char16_t* failure = nullptr;
  if (!clipboard.Empty()) {
    failure = kEmptyFailed;
  } else if (!SetText(clipboard, lines)) {
    failure = kSetFailed;
  }
  if (failure) {
    Host().Message(failure);
    clipboard.Close();
    return;
  }
  if (!clipboard.Close()) Host().Message(kCloseFailed);
}

}  // namespace outputcopy
