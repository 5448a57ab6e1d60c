// Conversions between the core's UTF-16 texts and wxString.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

#include "app/text/Format.h"

inline wxString ToWx(std::u16string_view text) { return wxString::FromUTF8(calvex::ToUtf8(text)); }
inline std::u16string FromWx(const wxString& text) { return calvex::FromUtf8(text.utf8_string()); }
