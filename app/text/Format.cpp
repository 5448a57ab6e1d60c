/*
 * Implements printf-style formatting into UTF-16. FormatArgs scans for '%' and parses the flags,
 * width, precision and skipped l/h letters into a Spec. It then picks FormatInt, FormatReal or
 * FormatText by the conversion letter; each builds a sign or prefix and a body and passes them to
 * Pad for the width. Arguments are used in order, one for each conversion other than %%. The rest
 * converts between UTF-16 and Latin-1 or UTF-8, and reads decimal integers and reals without
 * depending on the locale.
 */
#include "app/text/Format.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace calvex {

namespace {

// A precision of -1 means none was given, which differs from an explicit ".0" (precision 0).
struct Spec {
  bool left = false, plus = false, space = false, alt = false, zero = false;
  int width = 0;
  int precision = -1;
  char16_t conversion = 0;
};

// Each byte is copied as its own code unit; only ASCII digits, letters and signs from to_chars
// pass through here.
std::u16string Widen(std::string_view s) { return std::u16string(s.begin(), s.end()); }

// Applies width and the '-' and '0' flags around a sign or prefix and a body.
void Pad(std::u16string& out, const Spec& spec, std::u16string_view prefix, std::u16string_view body,
         bool zeroAllowed) {
  const std::size_t len = prefix.size() + body.size();
  const std::size_t width = spec.width > 0 ? static_cast<std::size_t>(spec.width) : 0;
  // With width 6, prefix "-" and body "42", fill is 3, giving "   -42", "-00042" with '0', or "-42
  // " with '-'; '-' is checked first, so it wins over '0'.
  const std::size_t fill = width > len ? width - len : 0;
  if (spec.left) {
    out.append(prefix).append(body).append(fill, u' ');
  } else if (spec.zero && zeroAllowed) {
    out.append(prefix).append(fill, u'0').append(body);
  } else {
    out.append(fill, u' ').append(prefix).append(body);
  }
}

void FormatInt(std::u16string& out, const Spec& spec, std::uint32_t bits) {
  const char16_t c = spec.conversion;
  const bool isSigned = c == u'd' || c == u'i';
  const auto value = static_cast<std::int32_t>(bits);
  const std::uint64_t magnitude =
      isSigned && value < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(value)) : bits;
  const int base = (c == u'x' || c == u'X') ? 16 : c == u'o' ? 8 : 10;
  char buf[40];
  // 40 chars easily hold any 32-bit magnitude; octal, the longest base used, needs at most 11
  // digits.
  auto res = std::to_chars(buf, buf + sizeof buf, magnitude, base);
  std::string digits(buf, res.ptr);
  if (c == u'X') {
    for (char& ch : digits) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  if (spec.precision >= 0) {
    // As in C, precision 0 with value 0 prints no digits. Digits are then zero-padded to the
    // precision, so %.5d of 42 gives "00042".
    if (spec.precision == 0 && magnitude == 0) digits.clear();
    if (digits.size() < static_cast<std::size_t>(spec.precision)) {
      digits.insert(0, static_cast<std::size_t>(spec.precision) - digits.size(), '0');
    }
  }
  std::u16string prefix;
  if (isSigned) {
    if (value < 0)
      prefix = u"-";
    else if (spec.plus)
      prefix = u"+";
    else if (spec.space)
      prefix = u" ";
  } else if (spec.alt && magnitude != 0) {
    if (c == u'x') prefix = u"0x";
    if (c == u'X') prefix = u"0X";
    // For %#o a leading 0 is added only when the digits do not already start with one, for example
    // after precision padding.
    if (c == u'o' && digits.front() != '0') digits.insert(0, 1, '0');
  }
  // An explicit precision turns the '0' flag off, so %08.3d of 5 gives "     005".
  Pad(out, spec, prefix, Widen(digits), spec.precision < 0);
}

void FormatReal(std::u16string& out, const Spec& spec, double value) {
  const char16_t c = spec.conversion;
  const int precision = spec.precision >= 0 ? spec.precision : 6;
  std::chars_format fmt = std::chars_format::fixed;
  if (c == u'e' || c == u'E') fmt = std::chars_format::scientific;
  if (c == u'g' || c == u'G') fmt = std::chars_format::general;
  char buf[400];
  const double magnitude = std::fabs(value);
  auto res = std::to_chars(buf, buf + sizeof buf, magnitude, fmt,
                           fmt == std::chars_format::general && precision == 0 ? 1 : precision);
  // The magnitude is formatted so the sign is decided once, below. to_chars writes infinity as
  // "inf" and NaN as "nan".
  std::string body = res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("inf");
  if (c == u'E' || c == u'G' || c == u'F') {
    for (char& ch : body) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  std::u16string prefix;
  // signbit also catches -0.0, so it prints as "-0.000000"; a NaN never gets a '-'.
  if (std::signbit(value) && !std::isnan(value))
    prefix = u"-";
  else if (spec.plus)
    prefix = u"+";
  else if (spec.space)
    prefix = u" ";
  // Zero fill is allowed only for finite values, so %08f of infinity pads with spaces.
  Pad(out, spec, prefix, Widen(body), std::isfinite(value));
}

void FormatText(std::u16string& out, const Spec& spec, std::u16string_view text) {
  if (spec.precision >= 0 && text.size() > static_cast<std::size_t>(spec.precision)) {
    // Precision cuts the text to that many UTF-16 units.
    text = text.substr(0, static_cast<std::size_t>(spec.precision));
  }
  Pad(out, spec, u"", text, false);
}

int ReadNumber(std::u16string_view format, std::size_t& i) {
  int n = 0;
  while (i < format.size() && IsAsciiDigit(format[i])) {
    // Digits past 100000 still advance i but stop growing n, so a very long width cannot overflow
    // int.
    if (n < 100000) n = n * 10 + (format[i] - u'0');
    ++i;
  }
  return n;
}

}  // namespace

std::u16string FormatArgs(std::u16string_view format, const FormatArg* args, std::size_t count) {
  std::u16string out;
  out.reserve(format.size() + 16);
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != u'%') {
      out.push_back(format[i]);
      continue;
    }
    // start is kept so that an unfinished spec at the end, or an unknown conversion, can be copied
    // out verbatim.
    const std::size_t start = i++;
    Spec spec;
    for (; i < format.size(); ++i) {
      const char16_t f = format[i];
      if (f == u'-')
        spec.left = true;
      else if (f == u'+')
        spec.plus = true;
      else if (f == u' ')
        spec.space = true;
      else if (f == u'#')
        spec.alt = true;
      else if (f == u'0')
        spec.zero = true;
      else
        break;
    }
    spec.width = ReadNumber(format, i);
    if (i < format.size() && format[i] == u'.') {
      ++i;
      spec.precision = ReadNumber(format, i);
    }
    while (i < format.size() && (format[i] == u'l' || format[i] == u'h')) ++i;
    if (i >= format.size()) {
      out.append(format.substr(start));
      break;
    }
    spec.conversion = format[i];
    if (spec.conversion == u'%') {
      out.push_back(u'%');
      continue;
    }
    const FormatArg* arg = next < count ? &args[next] : nullptr;
    // next advances even for a missing or mismatched argument, so later conversions stay lined up
    // with their arguments; such a conversion writes nothing.
    ++next;
    if (arg == nullptr) continue;
    switch (spec.conversion) {
      case u'd':
      case u'i':
      case u'u':
      case u'x':
      case u'X':
      case u'o':
        if (arg->kind() == FormatArg::Kind::Int)
          FormatInt(out, spec, arg->bits());
        else if (arg->kind() == FormatArg::Kind::Real)
          FormatInt(out, spec, static_cast<std::uint32_t>(static_cast<std::int64_t>(arg->real())));
        break;
      case u'f':
      case u'F':
      case u'e':
      case u'E':
      case u'g':
      case u'G':
        if (arg->kind() == FormatArg::Kind::Real)
          FormatReal(out, spec, arg->real());
        else if (arg->kind() == FormatArg::Kind::Int)
          FormatReal(out, spec, static_cast<std::int32_t>(arg->bits()));
        break;
      case u's':
        if (arg->kind() == FormatArg::Kind::Text) FormatText(out, spec, arg->text());
        break;
      case u'c':
        if (arg->kind() == FormatArg::Kind::Int) {
          const char16_t ch = static_cast<char16_t>(arg->bits());
          FormatText(out, spec, std::u16string_view(&ch, 1));
        }
        break;
      // An unknown conversion is copied as written, so "%5q" stays "%5q", and its argument is
      // still used up.
      default: out.append(format.substr(start, i - start + 1)); break;
    }
  }
  return out;
}

std::u16string FromLatin1(std::string_view bytes) {
  std::u16string out(bytes.size(), u'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<unsigned char>(bytes[i]);
  return out;
}

std::string ToLatin1(std::u16string_view text) {
  std::string out(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = text[i] < 256 ? static_cast<char>(text[i]) : '?';
  return out;
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::uint32_t cp = 0xFFFD;
    std::size_t len = 1;
    if (b < 0x80) {
      cp = b;
    } else if ((b >> 5) == 6 || (b >> 4) == 14 || (b >> 3) == 30) {
      len = (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
      // 0x3F >> (len - 1) keeps the 5, 4 or 3 payload bits of the lead byte.
      std::uint32_t v = b & (0x3F >> (len - 1));
      // A sequence cut off at the end fails here, before any byte past the end is read.
      bool ok = i + len <= text.size();
      for (std::size_t k = 1; ok && k < len; ++k) {
        const auto cb = static_cast<unsigned char>(text[i + k]);
        ok = (cb & 0xC0) == 0x80;
        v = (v << 6) | (cb & 0x3F);
      }
      const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
      // Overlong forms (below least[len]), values above U+10FFFF and surrogates are rejected. Only
      // the lead byte is then used up as U+FFFD, and decoding resumes at the next byte, so C0 80
      // gives two U+FFFD.
      if (ok && v >= least[len] && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF))
        cp = v;
      else
        len = 1;
    }
    // Code points above FFFF become a surrogate pair. For U+1F600, subtracting 0x10000 leaves
    // 0xF600, which gives D83D DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return out;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t cp = text[i];
    // A high surrogate followed by a low one is combined, and both units are used up; an unpaired
    // surrogate is written as U+FFFD, the bytes EF BF BD.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::u16string_view Trim(std::u16string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && IsSpace(text[b])) ++b;
  while (e > b && IsSpace(text[e - 1])) --e;
  // The result is a view into the argument, so the caller's text must outlive it.
  return text.substr(b, e - b);
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    // Only a to z are folded, so accented letters must match exactly.
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::int32_t ReadInt(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  std::int64_t value = 0;
  for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
    // Accumulation stops once value passes 2^32, which is already beyond both int32 limits. This
    // keeps int64 from overflowing on long digit runs and lets the clamp apply after the sign, so
    // "-99999999999" gives INT32_MIN.
    if (value <= INT64_C(0x100000000)) value = value * 10 + (text[i] - u'0');
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

double ReadReal(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  std::string ascii;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  // Only the characters a decimal number can hold; from_chars reads no
  // hexadecimal in this format and does not depend on the locale.
  for (; i < text.size() && text[i] < 128; ++i) {
    const char c = static_cast<char>(text[i]);
    if (!(IsAsciiDigit(text[i]) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) break;
    ascii.push_back(c);
  }
  // A second sign, as in "+-1", reads as 0, as does text that starts with no digit or '.'.
  if (ascii.empty() || ascii[0] == '+' || ascii[0] == '-') return 0.0;
  double value = 0.0;
  auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, std::chars_format::general);
  // from_chars reports out of range for both overflow and underflow. An exponent with '-' is taken
  // as underflow to 0, and anything else as HUGE_VAL, so "1e999" gives infinity and "1e-999" gives
  // 0.
  if (res.ec == std::errc::result_out_of_range) {
    value = HUGE_VAL;
    const auto e = ascii.find_first_of("eE");
    if (e != std::string::npos && e + 1 < ascii.size() && ascii[e + 1] == '-') value = 0.0;
  } else if (res.ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

}  // namespace calvex
