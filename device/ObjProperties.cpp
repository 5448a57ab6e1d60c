/*
 * Keeps a description as an ordered list of owned properties. Load parses text lines into it,
 * lookups scan from the front, and ToText writes it back in the same syntax, with each property's
 * comment lines before it.
 */
#include "device/ObjProperties.h"

#include "app/text/Format.h"
#include "app/host/Host.h"

void CObjProperties::Load(std::istream& in) {
  RemoveAll();
  std::u16string pending;
  std::string raw;
  for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
    // The report fails, so reading stops at that line and the properties already added stay.
    if (raw.find('\0') != std::string::npos) Host().ReportError(calvex::Format(kNulMessage, lineNo));
    const std::u16string wide = calvex::FromLatin1(raw);
    const std::u16string_view line = calvex::Trim(wide);
    if (line.empty()) continue;
    // Comment lines accumulate with only their marker removed, joined by newlines: "#a" then "//
    // b" give "a\n b". Comments after the last property are dropped.
    if (line.front() == u'#' || line.starts_with(u"//")) {
      if (!pending.empty()) pending += u'\n';
      pending.append(line.substr(line.front() == u'#' ? 1 : 2));
      continue;
    }
    auto property = std::make_unique<CObjProperty>();
    // A parse failure happens before Add, so the offending line never enters the list.
    property->ParseLine(line);
    property->comment = std::move(pending);
    pending.clear();
    Add(std::move(property));
  }
}

CObjProperty* CObjProperties::Find(std::u16string_view name) const {
  for (const auto& p : properties_) {
    // A linear scan, so with duplicate names the earliest property wins.
    if (calvex::EqualsNoCase(p->name, name)) return p.get();
  }
  return nullptr;
}

std::int32_t CObjProperties::IntOf(std::u16string_view name) const {
  const CObjProperty* p = Find(name);
  return p ? p->value.Int() : 0;
}

double CObjProperties::RealOf(std::u16string_view name) const {
  const CObjProperty* p = Find(name);
  return p ? p->value.Real() : 0.0;
}

CObjProperty& CObjProperties::Add(std::unique_ptr<CObjProperty> property) {
  properties_.push_back(std::move(property));
  return *properties_.back();
}

CObjProperty& CObjProperties::AddParsed(std::u16string_view line, std::u16string comment) {
  auto property = std::make_unique<CObjProperty>();
  property->ParseLine(line);
  property->comment = std::move(comment);
  return Add(std::move(property));
}

std::u16string CObjProperties::ToText() const {
  std::u16string out;
  for (const auto& p : properties_) {
    if (!p->comment.empty()) {
      std::size_t start = 0;
      for (;;) {
        // Each stored comment line becomes "#" + text, so Load restores it exactly: "a\n b" is
        // written as "#a" and "# b".
        const std::size_t end = p->comment.find(u'\n', start);
        out += u'#';
        out.append(p->comment, start, end == std::u16string::npos ? std::u16string::npos : end - start);
        out += u'\n';
        if (end == std::u16string::npos) break;
        start = end + 1;
      }
    }
    out += p->name + u" = " + p->value.ToText() + u'\n';
  }
  return out;
}
