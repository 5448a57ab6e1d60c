#pragma once

#include <string>

#include "device/ObjPropertyValue.h"

/// One named property of a description, with the comment that preceded it.
class CObjProperty {
 public:
  static constexpr char16_t kNameMessage[] = u"Invalid property name in <%s>";
  static constexpr char16_t kEqualsMessage[] = u"Invalid syntax (character '=' not found) in <%s>";

  CObjProperty() = default;
  CObjProperty(std::u16string name, std::u16string comment = {}) : name(std::move(name)), comment(std::move(comment)) {}
  virtual ~CObjProperty() = default;

  /// Fills name and value from a property line; a syntax error is shown and
  /// fails with the reported error.
  void ParseLine(std::u16string_view line);

  std::u16string name;
  CObjPropertyValue value;
  std::u16string comment;
};
