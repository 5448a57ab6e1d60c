// The logic's UTF-16 texts on the dialogs' controls and back.
#pragma once

#include <wx/string.h>

#include <string>

namespace thermalui {

/// The button that closes either dialog.
inline constexpr char kExit[] = "Exit";

inline wxString ToWx(const std::u16string& text) {
  wxString out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned code = text[i];
    const bool pair =
        code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
    if (pair) code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00u);
    out += wxUniChar(code);
  }
  return out;
}

/// The 8-bit texts of the logic's tables (the degree sign is 0xB0).
inline wxString ToWx(const char* latin1) { return wxString(latin1, wxConvISO8859_1); }

inline std::u16string FromWx(const wxString& text) {
  std::u16string out;
  for (const wxUniChar c : text) {
    const unsigned code = c.GetValue();
    if (code < 0x10000) {
      out += static_cast<char16_t>(code);
    } else {
      out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
  }
  return out;
}

}  // namespace thermalui
