// The steps the chip commands and the production mode share: the operation's
// range, a pattern file into the DUT buffer over it, a device function, and
// the failing pins a pin-test line names.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "patterns/PatternDocument.h"

class CDeviceDocument;

struct ChipRange {
  std::uint32_t start = 0;
  std::uint32_t size = 0;
  std::uint32_t bufferStart = 0;
  std::uint32_t memory = 0;
};

/// The operation settings of the open device.
ChipRange RangeOf(const CDeviceDocument& doc);
/// True when the range lies inside the DUT buffer; else says so on `err`
/// (a description may hold settings of its own that no check has seen).
bool RangeFits(const ChipRange& range, const std::string& command, std::ostream& err);

/// What loading a pattern file needs: its name ("-" is standard input), its
/// kind, whether a short file may be padded, and the command that loads it
/// (for the messages).
struct ImageFile {
  std::string name;
  CPatternDocument::Kind kind;
  bool pad;
  std::string command;
};

/// Reads the file and puts it into the DUT buffer: a file of the whole memory
/// word for word, else the range's words from the buffer start on; a file
/// shorter than the range only with pad (the rest all ones, as an erased chip
/// reads). Returns the exit status; a refusal is told on `err`.
int LoadImage(const ImageFile& file, const ChipRange& range, std::ostream& err);

/// Runs the open device's function of that name; false when it has none.
bool RunFunction(const char16_t* name, std::ostream& err);

/// The words of the range that the last verify flagged.
std::uint32_t FlaggedWords(const ChipRange& range);

/// The pins a pin-test line among `lines` names; "all" for every tested pin.
std::vector<std::string> FailingPins(const std::vector<std::u16string>& lines);
