// A pattern document without its window: a HEX or a bin pattern file shown
// in the pattern buffer, with its new, open, save and close procedures. At
// most one is open at a time; opening or creating one closes the others.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/documents/Document.h"
#include "patterns/InputFile.h"
#include "patterns/OutputFile.h"

class CPatternDocument : public CDocument {
 public:
  enum class Kind { Hex, Bin };

  static constexpr char16_t kNewLog[] = u"Opening a new pattern: <%s>";
  static constexpr char16_t kHexNeedsDeviceLog[] = u"Could not open any hex file unless you open a device file";
  static constexpr char16_t kBinNeedsDeviceLog[] = u"Could not open any bin file unless you open a device file";
  static constexpr char16_t kOpeningHexLog[] = u"Opening the hex file: %s";
  static constexpr char16_t kOpenHexFailedLog[] = u"ERROR: Could not open the hex file <%s>";
  static constexpr char16_t kOpenBinFailedLog[] = u"ERROR: Could not open the bin file <%s>";
  static constexpr char16_t kParseFailedLog[] = u"ERROR: Could not parse the line %d from the hex file <%s>";
  static constexpr char16_t kSavingHexLog[] = u"Saving the hex file: %s";
  static constexpr char16_t kSaveHexFailedLog[] = u"ERROR: Could not open for save the hex file <%s>";
  static constexpr char16_t kSavingBinLog[] = u"Saving the bin file: %s";
  static constexpr char16_t kSaveBinFailedLog[] = u"ERROR: Could not open for save the bin file <%s>";
  static constexpr char16_t kNoMemoryLog[] = u"ERROR: Not enough memory for a pattern of %u words";
  static constexpr char16_t kClosingLog[] = u"Closing the pattern: %s";
  static constexpr char16_t kLoadingProgress[] = u"Loading file ";
  static constexpr char16_t kLoadedProgress[] = u"Done loading the file";
  static constexpr char16_t kSavingProgress[] = u"Saving file ";
  static constexpr char16_t kSavedProgress[] = u"Done saving the file";
  static constexpr char16_t kTitlePrefix[] = u"File: ";

  explicit CPatternDocument(Kind kind) : kind_(kind) {}
  CPatternDocument(const CPatternDocument&) = delete;
  CPatternDocument& operator=(const CPatternDocument&) = delete;
  /// Leaves the host's list of open documents.
  ~CPatternDocument() override;

  Type DocType() const override { return kind_ == Kind::Hex ? Type::HexPattern : Type::BinPattern; }
  Kind PatternKind() const { return kind_; }

  /// A new, empty pattern sized like the DUT buffer. defaultTitle is the
  /// framework's title for a new document of the kind ("Hex1", "Bin2"…).
  bool New(std::u16string_view defaultTitle);
  /// Opens and reads a file; false when no device is open or the file cannot
  /// be opened. A bad HEX line is reported and ends the reading, which still
  /// succeeds with what came before it.
  bool Open(const std::u16string& path);
  /// The same with a file the caller has opened (standard input), named name.
  bool Open(const std::u16string& name, CInputFile& file);
  /// Writes the pattern as a file of this document's kind; false when it
  /// could not be written, in which case an old file of that name is intact.
  bool Save(const std::u16string& path);
  /// Logs the closing and leaves the list of open documents.
  bool Close() override;

  /// Writes the pattern buffer as a file of the given kind; with a file, to
  /// that file (standard output), else to a new file at name.
  static bool SavePattern(Kind kind, const std::u16string& name, COutputFile* file = nullptr);

  /// The displayed title: "File: Pattern1" for a new one, the file name else.
  const std::u16string& Title() const { return title_; }
  /// True from a successful new or open until the close.
  bool IsOpen() const;
  /// True when the last open read its file to the end (no bad HEX line).
  bool ReadToEnd() const { return readToEnd_; }
  /// The HEX reader's segment, kept between records.
  std::uint32_t Segment() const { return segment_; }

 private:
  bool OpenWith(const std::u16string& name, const std::function<bool()>& open, CInputFile& file);
  void Join();
  void CloseTheOthers();
  void LoadHex(CInputFile& file, const std::u16string& name);
  void LoadBin(CInputFile& file);

  Kind kind_;
  std::u16string title_;
  std::uint32_t segment_ = 0;
  bool readToEnd_ = false;
};
