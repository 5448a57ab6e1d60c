// The simulated box: executes request frames as the box's firmware does and
// keeps what a real box keeps between commands.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boxsim/SimChip.h"
#include "boxsim/SimConfig.h"

class CSimBox {
 public:
  static constexpr std::size_t kFlashSize = 0x10000;
  static constexpr std::uint32_t kBlockSize = 512;
  static constexpr std::uint32_t kProgramStart = 0x1960;
  static constexpr std::uint32_t kProgramEnd = 0xEFFF;
  static constexpr std::uint32_t kVersionAt = 0x2000;
  static constexpr std::size_t kFrameSize = 64;

  /// Loads the state file of `config` when there is one; a file that cannot
  /// be used is ignored and StateProblem says why.
  explicit CSimBox(const CSimConfig& config);
  /// Saves the state file, when one is configured.
  ~CSimBox();
  CSimBox(const CSimBox&) = delete;
  CSimBox& operator=(const CSimBox&) = delete;

  /// Runs one request; the reply (possibly none) is what the box sends back.
  std::vector<std::uint8_t> Execute(const std::uint8_t* request, std::size_t length);

  /// Puts a chip into the socket (none empties it); it learns the socket's
  /// supply and configuration at once.
  void InsertChip(std::unique_ptr<CSimChip> chip);
  /// The cable is pulled: the socket loses its supply and the box forgets its
  /// pin configuration, as at power-on.
  void Unplug();
  CSimChip* Chip() const { return chip_.get(); }

  std::array<std::uint8_t, kFlashSize>& Flash() { return flash_; }
  std::uint16_t VccCode() const { return vcc_; }
  const std::array<std::uint8_t, 5>& PinConfig() const { return config_; }
  const std::vector<std::vector<std::uint8_t>>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }
  /// Keeping every request costs time in long runs; the bench turns it off.
  void KeepRequests(bool keep) { keepRequests_ = keep; }
  const std::string& StateProblem() const { return stateProblem_; }
  /// With chips=N: the contents of the parts taken out so far, in order.
  const std::vector<std::vector<std::uint8_t>>& RemovedChips() const { return removed_; }

  /// Loads the flash and, when the file holds one, the chip's name and
  /// contents (chipName empty otherwise).
  bool LoadState(const std::string& path, std::string& problem, std::string& chipName,
                 std::vector<std::uint8_t>& chipContents);
  bool SaveState(const std::string& path) const;

 private:
  std::vector<std::uint8_t> Socket(const std::uint8_t* frame);
  std::vector<std::uint8_t> FlashRead(const std::uint8_t* frame) const;
  std::uint8_t FlashWrite(const std::uint8_t* frame, std::size_t length);
  std::uint8_t FlashErase(const std::uint8_t* frame);
  std::uint8_t StuckValue() const;
  void RestoreStuck(std::uint8_t value);
  /// The chip the settings name, else the one the state file held.
  void InsertConfiguredChip(const std::string& stateChip, std::vector<std::uint8_t>& stateContents);
  /// The pin test's failing pins of `mask`; with chips=N it also moves the
  /// parts in and out of the socket.
  std::uint8_t PinTest(std::uint8_t mask);

  CSimConfig settings_;
  std::array<std::uint8_t, kFlashSize> flash_;
  std::uint16_t vcc_ = 0;
  std::array<std::uint8_t, 5> config_{};
  std::unique_ptr<CSimChip> chip_;
  std::vector<std::vector<std::uint8_t>> requests_;
  bool keepRequests_ = true;
  std::string stateProblem_;
  /// With chips=N: parts put in so far, pin tests since the last move.
  unsigned inserted_ = 0;
  unsigned testsSinceMove_ = 0;
  std::vector<std::vector<std::uint8_t>> removed_;
  /// The last set-device frame: the box keeps the bus geometry for the next
  /// part put into the socket.
  std::array<std::uint8_t, kFrameSize> setDevice_{};
};
