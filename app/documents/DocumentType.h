// The three document types of the program, in the order they are registered:
// device descriptions, HEX patterns and bin patterns, each with its document
// string of seven newline-separated fields.
#pragma once

#include <span>
#include <string>

#include "app/documents/Document.h"

class CDocumentType {
 public:
  /// The fields of a document string.
  enum Field { WindowTitle, DocName, NewFileName, FilterName, Extension, RegTypeId, RegTypeName, FieldCount };

  static constexpr char16_t kDeviceString[] =
      u"\nCalvex\nCalvex\nCalvex Files (*.dev)\n.dev\nCalvex.Document\nCalvex.Document";
  static constexpr char16_t kHexString[] = u"\nHex\nHex\nHex Files (*.hex)\n.hex\nHex.Document\nHex.Document";
  static constexpr char16_t kBinString[] = u"\nBin\nBin\nBin Files (*.bin)\n.bin\nBin.Document\nBin.Document";

  constexpr CDocumentType(CDocument::Type type, int resource, const char16_t* docString)
      : type_(type), resource_(resource), docString_(docString) {}

  /// Every type in registration order.
  static std::span<const CDocumentType> All();
  static const CDocumentType& Of(CDocument::Type type);
  /// The type whose extension the path ends with, ignoring ASCII case; a
  /// path of no known type goes to the first type, whose open then judges it.
  static const CDocumentType& ForPath(std::u16string_view path);

  CDocument::Type Type() const { return type_; }
  int Resource() const { return resource_; }
  /// One field of the document string; empty when the string has fewer.
  std::u16string FieldText(Field field) const;
  /// The file pattern inside the filter name's parentheses ("*.dev").
  std::u16string FilePattern() const;

 private:
  CDocument::Type type_;
  int resource_;
  const char16_t* docString_;
};
