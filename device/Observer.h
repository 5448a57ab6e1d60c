#pragma once

#include <vector>

class CObservable;

/// Something that is told when an observable changes. The relation is kept on
/// both sides and neither side owns the other.
class CObserver {
 public:
  CObserver() = default;
  CObserver(const CObserver&) = delete;
  CObserver& operator=(const CObserver&) = delete;
  virtual ~CObserver();

  /// hint 1: one word or flag written (data: const int32 index); 2: word size
  /// set; 3: resized or cleared.
  virtual void Update(CObservable* observable, int hint, void* data) = 0;

  const std::vector<CObservable*>& Observables() const { return observables_; }

 private:
  friend void Attach(CObserver& observer, CObservable& observable);
  friend void Detach(CObservable& observable, CObserver& observer);
  std::vector<CObservable*> observables_;
};
