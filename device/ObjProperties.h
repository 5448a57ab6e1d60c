#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "device/ObjProperty.h"

/// The in-memory form of a device description: an ordered, owning list of
/// properties. Names need not be unique; lookups find the first.
class CObjProperties {
 public:
  static constexpr char16_t kNulMessage[] =
      u"Invalid device description: line %d holds a NUL character (this is not a text file)";

  /// Reads a description, one byte per character. Stops at the first bad line
  /// with the reported error; the properties read before it stay.
  void Load(std::istream& in);
  /// The first property of that name (ASCII case ignored), or none.
  CObjProperty* Find(std::u16string_view name) const;
  /// Integer and real of the first property of that name by the first-item
  /// rule; 0 when there is none.
  std::int32_t IntOf(std::u16string_view name) const;
  double RealOf(std::u16string_view name) const;
  void RemoveAll() { properties_.clear(); }
  /// Appends the property; the list owns it.
  CObjProperty& Add(std::unique_ptr<CObjProperty> property);
  /// Parses "NAME = VALUE" into a new property with that comment and appends it.
  CObjProperty& AddParsed(std::u16string_view line, std::u16string comment);

  std::size_t Count() const { return properties_.size(); }
  const CObjProperty& At(std::size_t i) const { return *properties_[i]; }

  /// The list in description syntax: each comment line as "#" + text before
  /// its property, each property as "NAME = VALUE".
  std::u16string ToText() const;

 private:
  std::vector<std::unique_ptr<CObjProperty>> properties_;
};
