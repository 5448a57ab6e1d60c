/*
 * Carries a pattern document through new, open, save and close against the host, which owns the
 * single pattern buffer, the DUT buffer, the list of open documents, the log and the progress
 * display. New and open join the host's list, close every other document except the current
 * device, shape the pattern buffer like the DUT buffer and, for open, load the file; a failure
 * after joining leaves the list again. Saving writes the buffer through hex::Write or WriteBin
 * into a COutputFile, whose Commit decides success.
 */
#include "patterns/PatternDocument.h"

#include <algorithm>
#include <new>
#include <vector>

#include "app/text/Format.h"
#include "app/host/Host.h"
#include "device/DeviceDocument.h"
#include "patterns/HexCodec.h"
#include "patterns/PatternLayout.h"

using calvex::Format;

namespace {

std::u16string FileNameOf(const std::u16string& path) {
  const std::size_t slash = path.rfind(u'/');
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// The pattern takes the DUT buffer's size (all words 0) and word size; false
// when there is no memory for it, which is logged.
bool ShapeLikeDut(CBuffer& pattern) {
  const CBuffer& dut = Host().DutBuffer();
  try {
    // Resize can throw bad_alloc for a large DUT; it is caught so it is logged and the open or new
    // fails instead.
    pattern.Resize(dut.Size());
  } catch (const std::bad_alloc&) {
    Host().Log(Format(CPatternDocument::kNoMemoryLog, dut.Size()));
    return false;
  }
  pattern.SetWordSize(dut.WordSize());
  // The notification follows the word size change so that listeners see the new width.
  pattern.Notify(kHintWordSizeChanged, nullptr);
  return true;
}

// The words a save writes: the DUT buffer's size, never past the pattern.
std::uint32_t WordsToSave(const CBuffer& pattern) { return std::min(Host().DutBuffer().Size(), pattern.Size()); }

void WriteBin(const CBuffer& pattern, std::uint32_t words, COutputFile& out) {
  const int lanes = patterns::BytesPerWord(pattern.WordSize());
  // A block is written out once fewer than four bytes are left, the width of the uint32 value, so
  // the next word always fits.
  char block[4096];
  std::size_t used = 0;
  for (std::uint32_t w = 0; w < words; ++w) {
    const std::uint32_t value = pattern.Read(w);
    // Bytes are written least significant first, as LoadBin reads them.
    for (int k = 0; k < lanes; ++k) block[used++] = static_cast<char>(value >> (8 * k));
    if (used + 4 > sizeof block) {
      out.Write(block, used);
      used = 0;
    }
  }
  out.Write(block, used);
}

}  // namespace

CPatternDocument::~CPatternDocument() { Host().RemoveDocument(this); }

bool CPatternDocument::IsOpen() const {
  const auto& docs = Host().Documents();
  // A document counts as open while it is in the host's list.
  return std::find(docs.begin(), docs.end(), this) != docs.end();
}

void CPatternDocument::Join() {
  // Checked first so a second new or open does not add the document twice.
  if (!IsOpen()) Host().AddDocument(this);
}

// Everything but this pattern and the current device document.
void CPatternDocument::CloseTheOthers() { Host().CloseOthers(this, Host().CurrentDevice()); }

bool CPatternDocument::New(std::u16string_view defaultTitle) {
  Join();
  CloseTheOthers();
  std::u16string title(defaultTitle);
  // Example: "Hex1" becomes "Pattern1"; only the first kind name found is replaced.
  for (const std::u16string_view kindName : {u"Hex", u"Bin"}) {
    const std::size_t at = title.find(kindName);
    if (at != std::u16string::npos) {
      title.replace(at, kindName.size(), u"Pattern");
      break;
    }
  }
  Host().Log(Format(kNewLog, title));
  if (!ShapeLikeDut(Host().PatternBuffer())) {
    Host().RemoveDocument(this);
    return false;
  }
  title_ = kTitlePrefix + title;
  return true;
}

bool CPatternDocument::Open(const std::u16string& path) {
  CInputFile file;
  return OpenWith(
      path, [&] { return file.Open(calvex::ToUtf8(path)); }, file);
}

bool CPatternDocument::Open(const std::u16string& name, CInputFile& file) {
  return OpenWith(
      name, [] { return true; }, file);
}

bool CPatternDocument::OpenWith(const std::u16string& name, const std::function<bool()>& open, CInputFile& file) {
  const bool hex = kind_ == Kind::Hex;
  // Reset first so any failed open reports false.
  readToEnd_ = false;
  // A device is required because the pattern takes the DUT buffer's size and word size.
  if (Host().CurrentDevice() == nullptr) {
    Host().Log(hex ? kHexNeedsDeviceLog : kBinNeedsDeviceLog);
    return false;
  }
  Join();
  CloseTheOthers();
  if (hex) Host().Log(Format(kOpeningHexLog, name));
  // The callback lets both Open overloads share these steps; the overload for a caller's file
  // passes one that only returns true.
  if (!open()) {
    Host().Log(Format(hex ? kOpenHexFailedLog : kOpenBinFailedLog, name));
    Host().RemoveDocument(this);
    return false;
  }
  if (!ShapeLikeDut(Host().PatternBuffer())) {
    Host().RemoveDocument(this);
    return false;
  }
  if (hex)
    LoadHex(file, name);
  else
    LoadBin(file);
  // For an attached file this forgets the descriptor without closing it.
  file.Close();
  title_ = FileNameOf(name);
  return true;
}

void CPatternDocument::LoadHex(CInputFile& file, const std::u16string& name) {
  CBuffer& pattern = Host().PatternBuffer();
  // segment_ starts at 0 for each file and carries extended address records over to the data
  // records after them.
  segment_ = 0;
  Host().Progress(kLoadingProgress, 0);
  std::string line;
  int lineNumber = 1;
  readToEnd_ = true;
  // Line numbers count from 1; the first bad line stops the reading, and the records before it
  // stay in the pattern.
  while (file.ReadLine(line)) {
    if (!hex::ParseRecord(line, pattern, segment_)) {
      Host().Log(Format(kParseFailedLog, lineNumber, name));
      readToEnd_ = false;
      break;
    }
    ++lineNumber;
  }
  Host().Progress(kLoadedProgress, 100);
}

// Each word is read as its bytes, least significant first; a file that ends
// inside a word fills that word's low bytes.
void CPatternDocument::LoadBin(CInputFile& file) {
  CBuffer& pattern = Host().PatternBuffer();
  const auto lanes = static_cast<std::size_t>(patterns::BytesPerWord(pattern.WordSize()));
  const std::uint32_t words = pattern.Size();
  Host().Progress(kLoadingProgress, 0);
  char block[4096];
  std::uint32_t w = 0;
  while (w < words) {
    // Example: 1000 words of two bytes from w = 0 asks for min(4096, 2000) = 2000 bytes.
    const std::size_t wanted = std::min<std::uint64_t>(sizeof block, std::uint64_t{words - w} * lanes);
    const std::size_t got = file.Read(block, wanted);
    // Each step takes one word's bytes; a last partial word gets only its low bytes, and the rest
    // stay 0.
    for (std::size_t i = 0; i < got; i += lanes, ++w) {
      std::uint32_t value = 0;
      for (std::size_t k = 0; k < lanes && i + k < got; ++k) {
        value |= std::uint32_t{static_cast<unsigned char>(block[i + k])} << (8 * k);
      }
      pattern.Write(w, value);
    }
    // A short read means the file ended, so the rest of the pattern stays 0.
    if (got < wanted) break;
  }
  // A bin file has no invalid lines, so the reading always counts as complete.
  readToEnd_ = true;
  Host().Progress(kLoadedProgress, 100);
}

bool CPatternDocument::Save(const std::u16string& path) {
  if (!SavePattern(kind_, path)) return false;
  title_ = FileNameOf(path);
  return true;
}

bool CPatternDocument::SavePattern(Kind kind, const std::u16string& name, COutputFile* file) {
  const bool hex = kind == Kind::Hex;
  Host().Log(Format(hex ? kSavingHexLog : kSavingBinLog, name));
  COutputFile created;
  // out is either the caller's file or the new file created below.
  COutputFile& out = file ? *file : created;
  const auto fail = [&] {
    Host().Log(Format(hex ? kSaveHexFailedLog : kSaveBinFailedLog, name));
    return false;
  };
  // A file that cannot be created is reported with the same line as a failed write.
  if (!file && !created.Create(calvex::ToUtf8(name))) return fail();
  const CBuffer& pattern = Host().PatternBuffer();
  Host().Progress(kSavingProgress, 0);
  if (hex)
    hex::Write(pattern, WordsToSave(pattern), out);
  else
    WriteBin(pattern, WordsToSave(pattern), out);
  const bool written = out.Commit();
  Host().Progress(kSavedProgress, 100);
  // fail logs and returns false, so a failed Commit yields false.
  return written || fail();
}

bool CPatternDocument::Close() {
  // A new pattern's title carries the prefix, which is removed so the log names "Pattern1" rather
  // than "File: Pattern1".
  std::u16string_view title = title_;
  const std::u16string_view prefix = kTitlePrefix;
  if (title.starts_with(prefix)) title.remove_prefix(prefix.size());
  Host().Log(Format(kClosingLog, title));
  Host().RemoveDocument(this);
  return true;
}
