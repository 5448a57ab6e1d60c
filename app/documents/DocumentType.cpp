/*
 * Keeps the three document types in one registration-ordered table and reads the fields of their
 * newline-separated document strings. Lookups by type or by path fall back to the first entry, the
 * device type, when nothing matches.
 */
#include "app/documents/DocumentType.h"

#include <algorithm>

namespace {

constexpr CDocumentType kTypes[] = {
    {CDocument::Type::Device, 130, CDocumentType::kDeviceString},
    {CDocument::Type::HexPattern, 133, CDocumentType::kHexString},
    {CDocument::Type::BinPattern, 134, CDocumentType::kBinString},
};

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool EndsWithIgnoringCase(std::u16string_view text, std::u16string_view tail) {
  // An empty extension never matches, so a type without an Extension field cannot claim every
  // path.
  if (tail.empty() || text.size() < tail.size()) return false;
  return std::equal(tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
                    [](char16_t a, char16_t b) { return Lower(a) == Lower(b); });
}

}  // namespace

std::span<const CDocumentType> CDocumentType::All() { return kTypes; }

const CDocumentType& CDocumentType::Of(CDocument::Type type) {
  for (const CDocumentType& t : kTypes) {
    if (t.type_ == type) return t;
  }
  return kTypes[0];
}

const CDocumentType& CDocumentType::ForPath(std::u16string_view path) {
  for (const CDocumentType& t : kTypes) {
    if (EndsWithIgnoringCase(path, t.FieldText(Extension))) return t;
  }
  return kTypes[0];
}

std::u16string CDocumentType::FieldText(Field field) const {
  std::u16string_view rest = docString_;
  // Each step skips one newline. The strings start with one, so WindowTitle is empty, and
  // Extension, after four skips, is ".hex" for the hex string.
  for (int i = 0; i < field; ++i) {
    const std::size_t newline = rest.find(u'\n');
    if (newline == std::u16string_view::npos) return {};
    rest.remove_prefix(newline + 1);
  }
  return std::u16string(rest.substr(0, rest.find(u'\n')));
}

std::u16string CDocumentType::FilePattern() const {
  const std::u16string name = FieldText(FilterName);
  const std::size_t open = name.rfind(u'(');
  const std::size_t close = name.rfind(u')');
  // "Hex Files (*.hex)" gives "*.hex"; a name without a matching pair of parentheses gives "*".
  if (open == std::u16string::npos || close == std::u16string::npos || close < open) return u"*";
  return name.substr(open + 1, close - open - 1);
}
