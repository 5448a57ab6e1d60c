// The firmware update of the box: the S-record file loaded into a flash
// image, then erase, write and verify of the blocks the image uses.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class CUsbLink;

class CFirmwareUpdate {
 public:
  static constexpr int kBlocks = 128;
  static constexpr std::uint32_t kBlockSize = 512;
  static constexpr std::uint32_t kAreaStart = 0x1960;
  static constexpr std::uint32_t kAreaEnd = 0xEFFF;
  static constexpr std::uint32_t kVersionAddress = 0x2000;
  static constexpr int kExpectedMajor = 5;
  static constexpr int kExpectedMinor = 79;
  static constexpr std::size_t kChunk = 32;
  static constexpr int kVerifyLimit = 20;

  /// Results of ParseLine.
  enum LineResult { kLineEnd = 0, kLineAccepted = 1, kLineInvalid = 2, kLineChecksum = 3 };

  struct Statistics {
    std::uint32_t bytes = 0;
    std::uint32_t lowest = 0xFFFFFFFFu;
    std::uint32_t highest = 0;
  };

  static constexpr const char16_t* kFileNameFormat = u"%s/Firmware-%d.%03d.s19";
  static constexpr const char16_t* kOpening = u"Opening the firmware file: %s";
  static constexpr const char16_t* kOpenFailed = u"ERROR: Could not open the firmware file <%s>";
  static constexpr const char16_t* kParseFailed = u"ERROR: Could not parse the line %d from the hex file <%s>";
  static constexpr const char16_t* kParsed =
      u"    Parsed %d lines (%d bytes) - Programming area is from 0x%04X to 0x%04X";
  static constexpr const char16_t* kNoEndRecord =
      u"ERROR: The firmware file <%s> has no end record - it may be cut short; the box is left as it is";
  static constexpr const char16_t* kNoData =
      u"ERROR: The firmware file <%s> holds no firmware data; the box is left as it is";
  static constexpr const char16_t* kWrongVersion = u"ERROR: File <%s> contains an invalid firmware version: %d.%03d !";
  static constexpr const char16_t* kEraseStart = u"    Erase the flash";
  static constexpr const char16_t* kEraseRefused = u"ERROR: Could not erase at address 0x%02X%02X";
  static constexpr const char16_t* kEraseFailed = u"ERROR: FAIL to erase the flash - Please contact the manufacturer !";
  static constexpr const char16_t* kWriteStart = u"    Write the firmware in the flash";
  static constexpr const char16_t* kWriteRefused = u"ERROR: Could not write at address 0x%04X";
  static constexpr const char16_t* kWriteFailed = u"ERROR: FAIL to write the flash - Please contact the manufacturer !";
  static constexpr const char16_t* kVerifyStart = u"    Verify the flash";
  static constexpr const char16_t* kDifference = u"Found difference: 0x%04X = 0x%02X - 0x%02X";
  static constexpr const char16_t* kVerifyFailed =
      u"ERROR: FAIL to verify the flash (%d errors) - Please contact the manufacturer";

  CFirmwareUpdate() { Clear(); }

  /// The firmware file of the expected version in `folder`.
  static std::u16string FileName(const std::u16string& folder);

  /// 1 when the file was read to its end record and holds firmware 5.079
  /// with data for the programming area, else 0 with an empty image.
  int Load(const std::u16string& path);
  /// 0 done, 1 the box refused, -1 no link or the pipes did not open.
  int Erase(CUsbLink* link);
  int Write(CUsbLink* link);
  /// The number of differing bytes, or -1 as for Erase.
  int Verify(CUsbLink* link);

  /// One S-record line into the image.
  LineResult ParseLine(std::string_view line);

  void Clear();
  bool BlockUsed(int block) const { return used_[block]; }
  std::uint8_t ImageByte(std::uint32_t address) const { return image_[address & 0xFFFF]; }
  const Statistics& Stats() const { return stats_; }

 private:
  /// Opens the link's pipes; when they do not open, logs why.
  static bool OpenPipes(CUsbLink* link);
  static bool InArea(std::uint32_t address) { return address >= kAreaStart && address <= kAreaEnd; }

  std::array<bool, kBlocks> used_{};
  std::array<std::uint8_t, kBlocks * kBlockSize> image_{};
  Statistics stats_;
};
