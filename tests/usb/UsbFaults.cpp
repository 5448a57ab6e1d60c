/*
 * Walks a comma-separated settings string, fills a CUsbFaults from the USB-level keys and writes
 * the other items back into the string in their order, for the simulated box's parser. Count
 * checks each numeric value, and the first bad value ends the walk with an error that names the
 * item.
 */
#include "tests/usb/UsbFaults.h"

#include <charconv>

namespace {

// Accepts only a whole decimal number from 1 to max: "20" with max 127 gives 20, while "", "0",
// "2x" and "200" fail and leave out as it was.
bool Count(std::string_view text, unsigned max, unsigned& out) {
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value == 0 || value > max) return false;
  out = value;
  return true;
}

}  // namespace

bool CUsbFaults::Extract(std::string& settings, CUsbFaults& faults, std::string& error) {
  std::string rest;
  std::string_view text = settings;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    // The last item has no comma after it, so text becomes empty and the loop ends.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const std::size_t eq = item.find('=');
    const std::string_view key = item.substr(0, eq);
    // A key without '=' gets an empty value, which Count rejects and which the flag keys require.
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1);
    bool ok = true;
    if (key == "unplug") {
      ok = Count(value, 1u << 30, faults.unplugAt);
    } else if (key == "stall") {
      ok = Count(value, 1u << 30, faults.stallAt);
    } else if (key == "late") {
      ok = Count(value, 1u << 30, faults.lateReply);
    } else if (key == "max-packet") {
      ok = Count(value, 1024, faults.maxPacket);
    } else if (key == "ports") {
      // A later ports= replaces the earlier list instead of adding to it.
      faults.ports.clear();
      for (std::string_view rest = value; ok;) {
        const std::size_t plus = rest.find('+');
        unsigned port = 0;
        // At most eight ports, each from 1 to 127: "10+2" gives {10, 2}. A port that fails is
        // still pushed, but the error return follows.
        ok = Count(rest.substr(0, plus), 127, port) && faults.ports.size() < 8;
        faults.ports.push_back(port);
        if (plus == std::string_view::npos) break;
        rest = rest.substr(plus + 1);
      }
    } else if (key == "zlp" || key == "busy" || key == "denied") {
      ok = value.empty();
      bool& flag = key == "zlp" ? faults.zeroLengthPackets : key == "busy" ? faults.busy : faults.denied;
      flag = true;
    } else {
      // Empty items, as between ",,", are dropped; the others are rejoined with single commas.
      if (!item.empty()) rest += (rest.empty() ? "" : ",") + std::string(item);
      continue;
    }
    if (!ok) {
      error = "bad value for USB setting '" + std::string(item) + "'";
      return false;
    }
  }
  settings = rest;
  return true;
}
