// Text helpers: the program's printf-style formatting into UTF-16, and the
// conversions at the edges (8-bit description files, UTF-8 terminals and wx).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace calvex {

/// One argument of Format: a 32-bit integer, a real or a text.
class FormatArg {
 public:
  enum class Kind { Int, Real, Text };

  template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
  FormatArg(T v) : kind_(Kind::Int), int_(static_cast<std::uint32_t>(v)) {}
  FormatArg(double v) : kind_(Kind::Real), real_(v) {}
  FormatArg(std::u16string_view v) : kind_(Kind::Text), text_(v) {}
  FormatArg(const std::u16string& v) : kind_(Kind::Text), text_(v) {}
  FormatArg(const char16_t* v) : kind_(Kind::Text), text_(v ? v : u"") {}

  Kind kind() const { return kind_; }
  // Integers travel as their 32-bit pattern: "%d" shows it signed, "%X" unsigned.
  std::uint32_t bits() const { return int_; }
  double real() const { return real_; }
  std::u16string_view text() const { return text_; }

 private:
  Kind kind_;
  std::uint32_t int_ = 0;
  double real_ = 0.0;
  std::u16string_view text_;
};

/// printf-style formatting: %d %i %u %x %X %c %s %f %e %g %% with flags, width
/// and precision. A missing or mismatched argument formats as empty text.
std::u16string FormatArgs(std::u16string_view format, const FormatArg* args, std::size_t count);

template <typename... Args>
std::u16string Format(std::u16string_view format, const Args&... args) {
  const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
  return FormatArgs(format, list, sizeof...(Args));
}

/// Each byte becomes the character with the same code (description files).
std::u16string FromLatin1(std::string_view bytes);
/// Characters 0-255 become one byte each; others become '?'.
std::string ToLatin1(std::u16string_view text);

std::u16string FromUtf8(std::string_view text);
std::string ToUtf8(std::u16string_view text);

/// The white space of description files: space, tab, LF, VT, FF, CR.
inline bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
inline bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
inline bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string_view Trim(std::u16string_view text);

/// Equality ignoring the case of the letters A to Z only.
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);

/// Integer reading: optional white space and sign, decimal digits up to the
/// first other character; no digits gives 0; beyond 32 bits the nearest limit.
std::int32_t ReadInt(std::u16string_view text);
/// Real reading: optional white space, a decimal number with '.' and an
/// optional exponent, up to the first other character; nothing readable gives 0.
double ReadReal(std::u16string_view text);

}  // namespace calvex
