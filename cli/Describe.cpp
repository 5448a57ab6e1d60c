#include "cli/Describe.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>

#include "app/host/DeviceHandlers.h"
#include "app/text/Format.h"
#include "app/host/Host.h"
#include "cli/OperationOptions.h"
#include "device/DeviceDocument.h"

namespace {

void PrintPane(const CPropertiesModel& pane, std::ostream& out) {
  out << "Properties pane:\n";
  for (const auto& group : pane.Groups()) {
    out << "  " << calvex::ToUtf8(group.name) << '\n';
    for (const auto& item : group.items) {
      out << "    ";
      if (item.checkBox)
        out << (item.checked ? "[x] " : "[ ] ") << calvex::ToUtf8(item.name);
      else
        out << calvex::ToUtf8(item.name) << " = " << calvex::ToUtf8(item.value);
      if (!item.enabled) out << " (disabled)";
      out << " | " << calvex::ToUtf8(item.description) << '\n';
    }
  }
}

void PrintHandlers(const std::vector<CDeviceHandler*>& bound, std::ostream& out) {
  out << "\nBound handlers:\n";
  for (std::size_t h = 0; h < bound.size(); ++h) {
    out << "  " << calvex::ToUtf8(bound[h]->Name()) << '\n';
    for (std::size_t f = 0; f < bound[h]->Count(); ++f) {
      const CDeviceFunction& function = bound[h]->At(f);
      out << "    " << CDeviceHandlers::CommandId(h, f) << ' ' << calvex::ToUtf8(function.name) << " | "
          << calvex::ToUtf8(function.description) << '\n';
    }
  }
}

}  // namespace

int Describe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto usage = [&](const std::string& why) {
    err << "calvex-cli describe: " << why << "\n"
        << "usage: calvex-cli describe FILE.dev [--start N] [--size N] [--buffer-start N]\n"
        << "         [--fill-start N] [--fill-size N] [--fill-value N] [--bank N]\n";
    return 2;
  };
  std::string path;
  OperationValues values;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!a.starts_with("--")) {
      if (!path.empty()) return usage("more than one file given");
      path = a;
      continue;
    }
    if (auto problem = TakeOperationOption(args, i, true, values)) return usage(*problem);
  }
  if (path.empty()) return usage("no device description given");

  CDeviceDocument doc;
  if (!doc.Open(calvex::FromUtf8(path))) return 1;
  const bool accepted = ApplyOperationOptions(values, doc);

  const CBuffer& dut = Host().DutBuffer();
  out << '\n' << calvex::ToUtf8(doc.Properties().ToText()) << '\n';
  PrintPane(Host().PropertiesPane(), out);
  out << "\nDUT buffer: " << dut.Size() << " words of " << dut.WordSize() << " bits\n";
  PrintHandlers(doc.Bound(), out);
  out << '\n';
  doc.Close();
  return accepted ? 0 : 1;
}
