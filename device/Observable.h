#pragma once

#include <vector>

#include "device/Observer.h"

/// Notification codes sent by a CBuffer.
enum : int {
  kHintWordChanged = 1,
  kHintWordSizeChanged = 2,
  kHintResized = 3,
};

class CObservable {
 public:
  CObservable() = default;
  CObservable(const CObservable&) = delete;
  CObservable& operator=(const CObservable&) = delete;
  virtual ~CObservable();

  /// Calls Update on every observer in registration order; an observer added
  /// during the walk is told as well.
  virtual void Notify(int hint, void* data) {
    for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->Update(this, hint, data);
  }

  const std::vector<CObserver*>& Observers() const { return observers_; }

 private:
  friend void Attach(CObserver& observer, CObservable& observable);
  friend void Detach(CObservable& observable, CObserver& observer);
  std::vector<CObserver*> observers_;
};

/// Registers the pair on both sides; attaching twice changes nothing.
void Attach(CObserver& observer, CObservable& observable);
/// Removes every occurrence of each from the other's list.
void Detach(CObservable& observable, CObserver& observer);
