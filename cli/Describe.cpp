/*
 * Opens a device description, applies the operation options to it, and reports four things: its
 * properties, the host's properties pane, the DUT buffer size, and the bound handlers' functions.
 * The report is either text or one JSON object. The JSON path keeps log lines off standard output
 * while the device is open, then adds them to the object together with the message-box texts and
 * the result. AddDescribe registers the subcommand with a runner that picks the form by --json.
 */
#include "cli/Describe.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/host/DeviceHandlers.h"
#include "app/host/Host.h"
#include "app/text/Format.h"
#include "cli/ConsoleUser.h"
#include "cli/OperationOptions.h"
#include "device/DeviceDocument.h"

namespace {

void PrintPane(const CPropertiesModel& pane, std::ostream& out) {
  out << "Properties pane:\n";
  for (const auto& group : pane.Groups()) {
    out << "  " << calvex::ToUtf8(group.name) << '\n';
    for (const auto& item : group.items) {
      out << "    ";
      // A check-box item shows [x] or [ ] before its name; any other item shows name = value.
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
      // The id printed is CommandId of the handler's and the function's positions, the same value
      // the JSON output gives.
      out << "    " << CDeviceHandlers::CommandId(h, f) << ' ' << calvex::ToUtf8(function.name) << " | "
          << calvex::ToUtf8(function.description) << '\n';
    }
  }
}

std::string U8(const std::u16string& text) { return calvex::ToUtf8(text); }

// What the text output shows, as one object for scripts.
nlohmann::ordered_json DescribeJson(const CDeviceDocument& doc) {
  nlohmann::ordered_json properties = nlohmann::json::array();
  const CObjProperties& list = doc.Properties();
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const CObjProperty& p = list.At(i);
    nlohmann::ordered_json one;
    one["name"] = U8(p.name);
    // A list value becomes an array of item texts; any other value becomes its text.
    if (p.value.IsList()) {
      std::vector<std::string> items;
      for (const auto& item : p.value.Items()) items.push_back(U8(CObjPropertyValue::ItemText(item)));
      one["value"] = items;
    } else {
      one["value"] = U8(p.value.Text());
    }
    one["comment"] = U8(p.comment);
    properties.push_back(one);
  }
  nlohmann::ordered_json pane = nlohmann::json::array();
  for (const auto& group : Host().PropertiesPane().Groups()) {
    nlohmann::ordered_json items = nlohmann::json::array();
    for (const auto& item : group.items) {
      nlohmann::ordered_json one;
      one["name"] = U8(item.name);
      // As in the text output, a check-box item gets checked and any other item gets value.
      if (item.checkBox)
        one["checked"] = item.checked;
      else
        one["value"] = U8(item.value);
      one["enabled"] = item.enabled;
      one["description"] = U8(item.description);
      items.push_back(one);
    }
    pane.push_back({{"group", U8(group.name)}, {"items", items}});
  }
  nlohmann::ordered_json handlers = nlohmann::json::array();
  const std::vector<CDeviceHandler*>& bound = doc.Bound();
  for (std::size_t h = 0; h < bound.size(); ++h) {
    nlohmann::ordered_json functions = nlohmann::json::array();
    for (std::size_t f = 0; f < bound[h]->Count(); ++f) {
      const CDeviceFunction& function = bound[h]->At(f);
      functions.push_back({{"id", CDeviceHandlers::CommandId(h, f)},
                           {"name", U8(function.name)},
                           {"description", U8(function.description)}});
    }
    handlers.push_back({{"name", U8(bound[h]->Name())}, {"functions", functions}});
  }
  nlohmann::ordered_json j;
  j["properties"] = properties;
  j["pane"] = pane;
  j["buffer"] = {{"words", Host().DutBuffer().Size()}, {"word_size", Host().DutBuffer().WordSize()}};
  j["handlers"] = handlers;
  return j;
}

struct DescribeOptions {
  std::string path;
  bool json = false;
  COperationOptions operation;
};

int DescribeAsJson(const DescribeOptions& options, CConsoleUser& console, std::ostream& out) {
  console.ResetAlarm();
  // While the device is open, the log lines are only kept, so standard output holds nothing but
  // the JSON.
  console.SendLinesTo(nullptr);
  nlohmann::ordered_json j;
  j["command"] = "describe";
  j["device"] = options.path;
  int status = exitcode::kFailed;
  {
    CDeviceDocument doc;
    if (doc.Open(calvex::FromUtf8(options.path))) {
      // A refused option gives kUsage, yet the description is still reported. A file that does not
      // open leaves the status at kFailed and the object without properties.
      status = options.operation.Apply(doc) ? exitcode::kOk : exitcode::kUsage;
      j.update(DescribeJson(doc));
      doc.Close();
    }
  }
  console.SendLinesTo(&out);
  static const char* const kResults[] = {"ok", "failed", "usage"};
  // The status is only ever kOk, kFailed or kUsage, which are indexes 0 to 2 of this table.
  j["result"] = kResults[status];
  j["exit"] = status;
  std::vector<std::string> lines, messages;
  for (const auto& l : console.Lines()) lines.push_back(U8(l));
  for (const auto& m : console.Messages()) messages.push_back(U8(m));
  j["log"] = lines;
  j["messages"] = messages;
  out << j.dump(2) << '\n';
  return status;
}

int Describe(const DescribeOptions& options, std::ostream& out) {
  CDeviceDocument doc;
  if (!doc.Open(calvex::FromUtf8(options.path))) return exitcode::kFailed;
  // A refused option still prints the whole description and then returns kUsage.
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
  // Held by a shared pointer so the runner, which outlives this call, still has the parsed values.
  // The context is captured by reference and must outlive the runner.
  auto options = std::make_shared<DescribeOptions>();
  CLI::App* command = app.add_subcommand("describe", "open a device description and print its properties and handlers");
  command->add_option("FILE.dev", options->path, "the device description")->required();
  options->operation.AddTo(*command, true);
  command->add_flag("--json", options->json, "print one JSON object: properties, pane, buffer, handlers, log");
  commands.emplace_back(command, [options, &context] {
    return options->json ? DescribeAsJson(*options, context.console, context.out) : Describe(*options, context.out);
  });
}
