/*
 * Links observers and observables in both directions, so that destroying either side first
 * detaches it from every partner.
 */
#include "device/Observable.h"

#include <algorithm>

namespace {

bool ContainsFromBack(const auto& list, const auto* item) {
  return std::find(list.rbegin(), list.rend(), item) != list.rend();
}

}  // namespace

// Each Detach removes the front partner from this list, so the loop shrinks the list until it is
// empty.
CObservable::~CObservable() {
  while (!observers_.empty()) Detach(*this, *observers_.front());
}

CObserver::~CObserver() {
  while (!observables_.empty()) Detach(*observables_.front(), *this);
}

void Attach(CObserver& observer, CObservable& observable) {
  // A pair already present is left alone, so registering twice adds no second notification.
  if (ContainsFromBack(observable.observers_, &observer)) return;
  observable.observers_.push_back(&observer);
  // The observer's side is checked on its own, which keeps each list free of duplicates.
  if (!ContainsFromBack(observer.observables_, &observable)) observer.observables_.push_back(&observable);
}

void Detach(CObservable& observable, CObserver& observer) {
  auto& observers = observable.observers_;
  for (std::size_t i = 0; i < observers.size();) {
    if (observers[i] != &observer) {
      ++i;
      continue;
    }
    // The index is not advanced after an erase, so the element that moves into slot i is examined
    // too, and every occurrence is removed.
    observers.erase(observers.begin() + static_cast<std::ptrdiff_t>(i));
    std::erase(observer.observables_, &observable);
  }
}
