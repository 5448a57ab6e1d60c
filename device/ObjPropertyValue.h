#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The value of a property: a single text, or a list of items when it has at
/// least one item.
class CObjPropertyValue {
 public:
  static constexpr char16_t kSeparatorMessage[] = u"Expecting a separator in property value <%s>\before<%s>";
  static constexpr char16_t kIndexMessage[] = u"Invalid property list index %d (should be < %d)";

  const std::u16string& Text() const { return text_; }
  const std::vector<CObjPropertyValue>& Items() const { return items_; }
  bool IsList() const { return !items_.empty(); }

  /// Replaces text and items by the parsed value. A syntax error is shown and
  /// fails with the reported error; the value keeps what was read before it.
  void ParseValue(std::u16string_view text);
  /// The item at the index; an index outside the list is shown and fails.
  const CObjPropertyValue& GetItem(std::int32_t index) const;

  /// Replaces the value by a single text.
  void SetText(std::u16string text);
  /// Replaces the item at the index (which must exist) by a single text.
  void SetItemText(std::size_t index, std::u16string text) { items_.at(index).SetText(std::move(text)); }
  /// An item's text as readers see it: empty when the item has items itself.
  static const std::u16string& ItemText(const CObjPropertyValue& item);

  /// Integer and real of the value by the first-item rule.
  std::int32_t Int() const;
  double Real() const;
  /// The single text, or the first item's text for a list.
  const std::u16string& FirstText() const;

  /// The value as it would be written after "=", so that ParseValue reads it back.
  std::u16string ToText() const;

 private:
  friend class CObjProperties;
  std::u16string text_;
  std::vector<CObjPropertyValue> items_;
};
