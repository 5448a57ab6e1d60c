#include "cli/Describe.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "app/host/DeviceHandlers.h"
#include "app/host/Host.h"
#include "app/text/Format.h"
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

struct DescribeOptions {
  std::string path;
  COperationOptions operation;
};

int Describe(const DescribeOptions& options, std::ostream& out) {
  CDeviceDocument doc;
  if (!doc.Open(calvex::FromUtf8(options.path))) return exitcode::kFailed;
  const bool accepted = options.operation.Apply(doc);

  const CBuffer& dut = Host().DutBuffer();
  out << '\n' << calvex::ToUtf8(doc.Properties().ToText()) << '\n';
  PrintPane(Host().PropertiesPane(), out);
  out << "\nDUT buffer: " << dut.Size() << " words of " << dut.WordSize() << " bits\n";
  PrintHandlers(doc.Bound(), out);
  out << '\n';
  doc.Close();
  return accepted ? exitcode::kOk : exitcode::kUsage;
}

}  // namespace

void AddDescribe(CLI::App& app, const CliContext& context, Commands& commands) {
  auto options = std::make_shared<DescribeOptions>();
  CLI::App* command = app.add_subcommand("describe", "open a device description and print its properties and handlers");
  command->add_option("FILE.dev", options->path, "the device description")->required();
  options->operation.AddTo(*command, true);
  commands.emplace_back(command, [options, &context] { return Describe(*options, context.out); });
}
