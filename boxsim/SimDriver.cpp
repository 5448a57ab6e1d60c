/*
 * Plays the USB driver over a list of interfaces, each with an optional simulated box. OpenPipe
 * maps an interface path plus a direction suffix to a handle. Write runs the request on the box at
 * once and parks the reply, and the next Read on a read pipe hands that reply out. Every Write and
 * Read first passes Gone, which counts transfers to trigger the invalid-handle and unplug faults.
 */
#include "boxsim/SimDriver.h"

#include <algorithm>
#include <thread>

SimDriver::SimDriver(const CSimConfig& config) : config_(config) {
  // 0 leaves the one-shot invalid-handle fault off; FailTransferWithInvalidHandle can rearm it.
  transfersToFailure_ = config.invalidHandleAt;
  if (!config.noBox) AddInterface(kSimPath, kSimInstance, std::make_shared<CSimBox>(config));
}

void SimDriver::AddInterface(std::u16string path, std::string instanceId, std::shared_ptr<CSimBox> box) {
  entries_.push_back(Entry{std::move(path), std::move(instanceId), std::move(box), {}, false, {}});
}

std::shared_ptr<CSimBox> SimDriver::Box() const { return entries_.empty() ? nullptr : entries_.front().box; }

CUsbDriver::InterfaceLookup SimDriver::Interface(int index, std::u16string& path, std::string& instanceId) {
  if (unplugged_ || index < 0 || static_cast<std::size_t>(index) >= entries_.size())
    return InterfaceLookup::NoInterface;
  path = entries_[index].path;
  instanceId = entries_[index].instanceId;
  return InterfaceLookup::Found;
}

CUsbDriver::PipeHandle SimDriver::OpenPipe(const std::u16string& pipePath, int direction) {
  // Direction 1 is the read pipe and 0 the write pipe. Handles are never reused, since nextPipe_
  // only grows.
  const std::u16string suffix = direction == 1 ? u"\\1" : u"\\0";
  for (std::size_t i = 0; i < entries_.size() && !unplugged_; ++i) {
    if (entries_[i].box && pipePath == entries_[i].path + suffix) {
      pipes_[nextPipe_] = Pipe{i, direction};
      return nextPipe_++;
    }
  }
  lastError_ = 2;  // no such file
  return kInvalidPipe;
}

void SimDriver::ClosePipe(PipeHandle pipe) { pipes_.erase(pipe); }

CUsbDriver::Transfer SimDriver::Fail(std::uint32_t error) {
  lastError_ = error;
  return Transfer::Failed;
}

bool SimDriver::Gone() {
  ++transfers_;
  // The unplug latches: from the unplugAt-th transfer on, every transfer fails and Interface and
  // OpenPipe find nothing.
  if (config_.unplugAt && transfers_ >= config_.unplugAt && !unplugged_) {
    unplugged_ = true;
    for (Entry& e : entries_) {
      if (e.box) e.box->Unplug();
    }
  }
  // A countdown that fires once. With invalid-handle=3 the third transfer fails, and because the
  // counter then rests at 0, later transfers pass.
  const bool failOnce = transfersToFailure_ && --transfersToFailure_ == 0;
  return unplugged_ || failOnce;
}

SimDriver::Pipe* SimDriver::Usable(PipeHandle pipe, int direction) {
  const auto it = pipes_.find(pipe);
  if (it == pipes_.end() || it->second.direction != direction) return nullptr;
  return &it->second;
}

CUsbDriver::Transfer SimDriver::Write(PipeHandle pipe, const std::uint8_t* data, std::size_t length,
                                      std::size_t& written, unsigned) {
  written = 0;
  if (Gone()) return Fail(kErrorInvalidHandle);
  Pipe* p = Usable(pipe, 0);
  // A handle that is open but used in the wrong direction gets access denied; an unknown handle
  // gets invalid handle.
  if (!p) return Fail(pipes_.count(pipe) ? kErrorAccessDenied : kErrorInvalidHandle);
  Entry& e = entries_[p->entry];
  // This reply replaces any reply not yet read.
  e.pending = e.box->Execute(data, length);
  // A box that never answers still takes the request.
  e.answered = !config_.silent && !e.pending.empty();
  e.answerAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(config_.replyDelayMs);
  if (e.answered && config_.shortBy)
    e.pending.resize(e.pending.size() - std::min<std::size_t>(config_.shortBy, e.pending.size()));
  written = length;
  return Transfer::Done;
}

CUsbDriver::Transfer SimDriver::Read(PipeHandle pipe, std::uint8_t* data, std::size_t length, std::size_t& read,
                                     unsigned timeoutMs) {
  read = 0;
  if (Gone()) return Fail(kErrorInvalidHandle);
  Pipe* p = Usable(pipe, 1);
  if (!p) return Fail(pipes_.count(pipe) ? kErrorAccessDenied : kErrorInvalidHandle);
  Entry& e = entries_[p->entry];
  // With a reply delay the wait lasts as on a real box; without one, a wait
  // that would end at the time-out ends at once.
  if (config_.replyDelayMs) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The time-out cuts a late reply short but leaves it answered, so a later Read can still
    // collect it.
    std::this_thread::sleep_until(e.answered ? std::min(e.answerAt, limit) : limit);
    if (e.answered && e.answerAt > limit) return Fail(kErrorTimedOut);
  }
  if (!e.answered) return Fail(kErrorTimedOut);
  // Cleared before the size check, so a reply too long for data is dropped along with the
  // more-data error.
  e.answered = false;
  if (e.pending.size() > length) return Fail(kErrorMoreData);
  std::copy(e.pending.begin(), e.pending.end(), data);
  read = e.pending.size();
  return Transfer::Done;
}
