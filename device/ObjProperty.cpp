/*
 * Splits one description line into a property name and the value text after its "=".
 */
#include "device/ObjProperty.h"

#include "app/text/Format.h"
#include "app/host/Host.h"

using calvex::Format;

void CObjProperty::ParseLine(std::u16string_view line) {
  name.clear();
  std::size_t i = 0;
  while (i < line.size() && calvex::IsSpace(line[i])) ++i;
  // A name must start with an ASCII letter or underscore; letters, digits and underscores may
  // follow.
  if (i >= line.size() || !(calvex::IsAsciiLetter(line[i]) || line[i] == u'_')) {
    Host().ReportError(Format(kNameMessage, line));
  }
  const std::size_t start = i;
  while (i < line.size() && (calvex::IsAsciiLetter(line[i]) || calvex::IsAsciiDigit(line[i]) || line[i] == u'_')) ++i;
  name.assign(line.substr(start, i - start));
  while (i < line.size() && calvex::IsSpace(line[i])) ++i;
  // Only white space may come between the name and "=", so "Word Size = 8" fails here.
  if (i >= line.size() || line[i] != u'=') Host().ReportError(Format(kEqualsMessage, line));
  // Everything after "=" goes to the value parser: "WordSize = 8" gives the name WordSize and the
  // value text " 8".
  value.ParseValue(line.substr(i + 1));
}
