#include "device/ObjPropertyValue.h"

#include "app/text/Format.h"
#include "app/host/Host.h"

using calvex::Format;
using calvex::IsSpace;

namespace {

enum class Token { Text, Separator, End };

// Reads the tokens of a value text: quoted texts, bare words and commas.
class TokenReader {
 public:
  explicit TokenReader(std::u16string_view text) : text_(text) {}

  Token Next(std::u16string& token) {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return Token::End;
    const char16_t c = text_[pos_];
    if (c == u'\'' || c == u'"') {
      const std::size_t close = text_.find(c, pos_ + 1);
      const std::size_t end = close == std::u16string_view::npos ? text_.size() : close;
      token.assign(text_.substr(pos_ + 1, end - pos_ - 1));
      pos_ = close == std::u16string_view::npos ? text_.size() : close + 1;
      return Token::Text;
    }
    if (c == u',') {
      ++pos_;
      return Token::Separator;
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !IsSpace(text_[pos_]) && text_[pos_] != u',') ++pos_;
    token.assign(text_.substr(start, pos_ - start));
    return Token::Text;
  }

  std::u16string_view Rest() const { return text_.substr(pos_); }

 private:
  std::u16string_view text_;
  std::size_t pos_ = 0;
};

bool NeedsQuotes(std::u16string_view text) {
  for (char16_t c : text) {
    if (IsSpace(c) || c == u',') return true;
  }
  return !text.empty() && (text.front() == u'\'' || text.front() == u'"');
}

// A text written so that the token reader gives it back unchanged. A text can
// only hold white space or a comma together with one kind of quote, so the
// other kind always encloses it.
std::u16string Quoted(std::u16string_view text) {
  if (!NeedsQuotes(text)) return std::u16string(text);
  const char16_t quote = text.find(u'\'') == std::u16string_view::npos ? u'\'' : u'"';
  std::u16string out(1, quote);
  out.append(text).push_back(quote);
  return out;
}

}  // namespace

void CObjPropertyValue::ParseValue(std::u16string_view text) {
  // The text may be one this value handed out (a plug-in setting a property
  // to what it just read), so it is copied before the old value goes.
  const std::u16string whole(text);
  items_.clear();
  text_.clear();
  TokenReader reader(whole);
  Token previous = Token::Separator;
  std::u16string token;
  for (;;) {
    const Token kind = reader.Next(token);
    if (kind == Token::End) return;
    if (kind == Token::Text && previous == Token::Text) {
      Host().ReportError(Format(kSeparatorMessage, whole, reader.Rest()));
    }
    if (kind == Token::Text) {
      if (items_.empty()) {
        text_ = token;
      } else {
        items_.emplace_back().text_ = token;
      }
    } else if (previous == Token::Separator) {
      items_.emplace_back();
    } else if (items_.empty()) {
      items_.emplace_back().text_ = std::move(text_);
      text_.clear();
    }
    previous = kind;
  }
}

const CObjPropertyValue& CObjPropertyValue::GetItem(std::int32_t index) const {
  const auto count = static_cast<std::int32_t>(items_.size());
  if (index < 0 || index >= count) Host().ReportError(Format(kIndexMessage, index, count));
  return items_[static_cast<std::size_t>(index)];
}

void CObjPropertyValue::SetText(std::u16string text) {
  items_.clear();
  text_ = std::move(text);
}

const std::u16string& CObjPropertyValue::ItemText(const CObjPropertyValue& item) {
  static const std::u16string empty;
  return item.IsList() ? empty : item.text_;
}

const std::u16string& CObjPropertyValue::FirstText() const { return IsList() ? ItemText(items_.front()) : text_; }

std::int32_t CObjPropertyValue::Int() const { return calvex::ReadInt(FirstText()); }

double CObjPropertyValue::Real() const { return calvex::ReadReal(FirstText()); }

std::u16string CObjPropertyValue::ToText() const {
  if (!IsList()) return Quoted(text_);
  std::u16string out;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (i > 0) out += u", ";
    out += Quoted(ItemText(items_[i]));
  }
  // A list of one item, or one that ends with an empty item, needs the comma
  // after its last item to read back as the same list.
  if (items_.size() == 1 || ItemText(items_.back()).empty()) out += u",";
  return out;
}
