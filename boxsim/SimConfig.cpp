/*
 * Turns the text after "sim:" into a CSimConfig. Parse splits the text at commas into key=value
 * items and hands each value to a small checker (Number, Set, Version, Celsius, Flag). A checker
 * accepts a value only when it uses the whole text and stays within the key's range. Fields keep
 * their defaults unless named, and a key given twice keeps its last good value. The first unknown
 * key or bad value stops parsing with a message in error.
 */
#include "boxsim/SimConfig.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "boxsim/SimEepromModels.h"

namespace {

// Takes decimal, or hexadecimal after a 0x or 0X prefix, so "0x1F" gives 31. It fails on a sign,
// on trailing text, on an empty digit string, on a value past 64 bits and on anything above max.
// "0x" alone stays decimal and fails at its 'x'.
bool Number(std::string_view text, std::uint64_t max, std::uint64_t& value) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() && value <= max;
}

// Narrows to the field's type only after Number has checked max, so each caller's max must fit T.
// The int fields therefore get at most 127 or 0xFFFFFF. On failure out is left as it was.
template <typename T>
bool Set(std::string_view text, std::uint64_t max, T& out) {
  std::uint64_t v = 0;
  if (!Number(text, max, v)) return false;
  out = static_cast<T>(v);
  return true;
}

// MAJOR.MINOR, both decimal: 5.078 is major 5, minor 78.
bool Version(std::string_view text, std::uint16_t& major, std::uint16_t& minor) {
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) return false;
  std::uint64_t a = 0, b = 0;
  const std::string_view ma = text.substr(0, dot), mi = text.substr(dot + 1);
  // A 0x prefix is refused on either side, so both halves are plain decimal, and leading zeros
  // change nothing: "078" is 78.
  if (ma.starts_with("0x") || mi.starts_with("0x") || !Number(ma, 0xFFFF, a) || !Number(mi, 0xFFFF, b)) return false;
  major = static_cast<std::uint16_t>(a);
  minor = static_cast<std::uint16_t>(b);
  return true;
}

// Degrees Celsius as a decimal real within the sensor's range, kept in 1/16 °C.
bool Celsius(std::string_view text, int& sixteenths) {
  double celsius = 0;
  // Fixed format takes no exponent. The range test is negated so that a NaN fails as well. For
  // example, 25.3 becomes lround(404.8), which is 405 sixteenths.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), celsius, std::chars_format::fixed);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(celsius > -256 && celsius < 256))
    return false;
  sixteenths = static_cast<int>(std::lround(celsius * 16));
  return true;
}

// An empty value counts as true, so a bare key such as "silent" or "no-box" turns the fault on.
bool Flag(std::string_view value, bool& out) {
  if (value.empty() || value == "1" || value == "yes")
    out = true;
  else if (value == "0" || value == "no")
    out = false;
  else
    return false;
  return true;
}

}  // namespace

const char* CSimConfig::Help() {
  return "  fw=MAJOR.MINOR        firmware version in the flash (minor in decimal; default 5.079)\n"
         "  boot=MAJOR.MINOR      bootloader version (default 1.002)\n"
         "  id=NUMBER             box identifier (default 0x5B090001)\n"
         "  fail-pins=MASK        pins that fail the pin test\n"
         "  event=0|1             level of the read pin when the chip does not drive it\n"
         "  chip=PART             the EEPROM in the socket: 24C01 ... 24C1024, 93C46 ... 93C86, KT9120, KT9140\n"
         "  chips=N               N fresh parts of chip= pass through the socket, which starts empty\n"
         "  insert-after=N        ... each goes in after N pin tests of the empty socket (default 1)\n"
         "  remove-after=N        ... and comes out after N pin tests found it (default 4)\n"
         "  bad-chip=I            ... only the I-th of them fails the pins of fail-pins\n"
         "  temp=CELSIUS          temperature around a thermal-sensor chip (default 25)\n"
         "  state=FILE            keeps the flash and the chip's contents in FILE across runs\n"
         "  no-box                no box attached\n"
         "  silent                the box never answers\n"
         "  short=N               every reply comes N bytes short\n"
         "  invalid-handle=N      the N-th transfer finds the device gone\n"
         "  unplug=N              the box is unplugged at the N-th transfer and stays gone\n"
         "  delay=MS              the box answers MS milliseconds after each request (real waits)\n"
         "  refuse-erase=BLOCK    the box refuses to erase this flash block\n"
         "  refuse-write=BLOCK    the box refuses writes into this flash block\n"
         "  stuck=ADDRESS         this flash byte never changes\n"
         "  nack=ADDRESS          the chip does not acknowledge a read of this address\n"
         "  twc-timeout=ADDRESS   a write of this chip address never ends its write cycle\n";
}

bool CSimConfig::Parse(std::string_view text, CSimConfig& config, std::string& error) {
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    // The last item has no comma, which empties text and ends the loop; empty items, as in
    // "a=1,,b=2" or a trailing comma, are skipped.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (item.empty()) continue;
    const std::size_t eq = item.find('=');
    const std::string_view key = item.substr(0, eq);
    // A key without '=' gets an empty value, and only the Flag keys accept one.
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1);
    bool ok = false;
    if (key == "fw") {
      std::pair<std::uint16_t, std::uint16_t> v;
      ok = Version(value, v.first, v.second);
      // The version goes through a local pair so that the optional is set only when both halves
      // parsed.
      if (ok) config.firmware = v;
    } else if (key == "boot") {
      ok = Version(value, config.bootMajor, config.bootMinor);
    } else if (key == "id") {
      ok = Set(value, 0xFFFFFFFFu, config.boxId);
    } else if (key == "fail-pins") {
      ok = Set(value, 0xFF, config.failPins);
    } else if (key == "event") {
      ok = Flag(value, config.eventHigh);
    } else if (key == "temp") {
      ok = Celsius(value, config.temperature);
    } else if (key == "state") {
      // statePath and chip are stored before they are checked, so a refused value is still in
      // config when Parse returns false.
      config.statePath = std::string(value);
      ok = !value.empty();
    } else if (key == "chip") {
      config.chip = std::string(value);
      // The name is kept as typed, but the lookup ignores ASCII case, so chip=24c02 is accepted.
      ok = FindSimEepromModel(value) != nullptr;
    } else if (key == "chips") {
      ok = Set(value, 1000000, config.chips);
    } else if (key == "insert-after") {
      // insert-after, remove-after and unplug refuse 0. A 0 for invalid-handle leaves that fault
      // off, and a bad-chip of 0 means every part.
      ok = Set(value, 1000000, config.insertAfter) && config.insertAfter > 0;
    } else if (key == "remove-after") {
      ok = Set(value, 1000000, config.removeAfter) && config.removeAfter > 0;
    } else if (key == "bad-chip") {
      ok = Set(value, 1000000, config.badChip);
    } else if (key == "nack") {
      ok = Set(value, 0xFFFFFF, config.nackAddress);
    } else if (key == "twc-timeout") {
      ok = Set(value, 0xFFFFFF, config.twcTimeoutAddress);
    } else if (key == "no-box") {
      ok = Flag(value, config.noBox);
    } else if (key == "silent") {
      ok = Flag(value, config.silent);
    } else if (key == "short") {
      ok = Set(value, 255, config.shortBy);
    } else if (key == "invalid-handle") {
      ok = Set(value, 0xFFFFFFFFu, config.invalidHandleAt);
    } else if (key == "unplug") {
      ok = Set(value, 0xFFFFFFFFu, config.unplugAt) && config.unplugAt > 0;
    } else if (key == "delay") {
      ok = Set(value, 60000, config.replyDelayMs);
    } else if (key == "refuse-erase") {
      ok = Set(value, 127, config.refuseEraseBlock);
    } else if (key == "refuse-write") {
      ok = Set(value, 127, config.refuseWriteBlock);
    } else if (key == "stuck") {
      ok = Set(value, 0xFFFF, config.stuckAddress);
    } else {
      // An unknown key is reported by name alone, while a bad value quotes the whole item, e.g.
      // 'short=300', since short allows at most 255.
      error = "unknown simulator setting '" + std::string(key) + "'";
      return false;
    }
    if (!ok) {
      error = "bad value for simulator setting '" + std::string(item) + "'";
      return false;
    }
  }
  return true;
}
