/*
 * Tests CBuffer. Words are masked by the word size on both write and read, and a write clears that
 * word's flag. Bad indexes and word sizes such as 0 or 33 throw invalid_argument. The tests also
 * cover the notifications observers get, and the Attach/Detach bookkeeping on both sides,
 * including detaching when either side is destroyed and attaching a new observer during a
 * notification.
 */
#include <gtest/gtest.h>

#include "device/Buffer.h"

namespace {

// Records what it is told.
class Recorder : public CObserver {
 public:
  void Update(CObservable* from, int hint, void* data) override {
    // Word and flag events pass a pointer to the int32 index, and other events pass null, which is
    // recorded as -1.
    events.push_back({from, hint, data ? *static_cast<std::int32_t*>(data) : -1});
  }
  struct Event {
    CObservable* from;
    int hint;
    std::int32_t index;
    bool operator==(const Event&) const = default;
  };
  std::vector<Event> events;
};

TEST(Buffer, WordsAreMaskedAndWritesClearTheFlag) {
  CBuffer b;
  b.Resize(4);
  b.SetWordSize(8);
  b.Write(0, 0x1FF);
  EXPECT_EQ(b.Read(0), 0xFFu);
  b.WriteFlag(1, 1);
  EXPECT_EQ(b.ReadFlag(1), 1);
  b.Write(1, 7);
  EXPECT_EQ(b.ReadFlag(1), 0);

  b.SetWordSize(16);
  b.Write(2, 0x1234);
  b.SetWordSize(8);
  // The 0x1234 stays stored whole, so narrowing the word size to 8 then reads 0x34.
  EXPECT_EQ(b.Read(2), 0x34u) << "the mask applies on read as well";

  b.SetWordSize(32);
  EXPECT_EQ(b.Mask(), 0xFFFFFFFFu);
  b.Write(3, 0xDEADBEEF);
  EXPECT_EQ(b.Read(3), 0xDEADBEEFu);
}

TEST(Buffer, IndexesOutsideTheBufferAreInvalidArguments) {
  CBuffer b;
  b.Resize(2);
  EXPECT_THROW(b.Read(2), std::invalid_argument);
  EXPECT_THROW(b.Write(2, 0), std::invalid_argument);
  EXPECT_THROW(b.WriteFlag(0xFFFFFFFF, 1), std::invalid_argument);
  EXPECT_THROW(b.SetWordSize(33), std::invalid_argument);
  EXPECT_THROW(b.SetWordSize(0), std::invalid_argument);
}

TEST(Buffer, ObserversHearWritesFlagsAndResizes) {
  CBuffer b;
  Recorder r;
  Attach(r, b);
  b.Resize(3);
  b.Write(2, 5);
  b.WriteFlag(1, 1);
  b.Resize(0);
  using E = Recorder::Event;
  // A resize sends hint 3 with no data. A word write and a flag write each send hint 1 with their
  // index.
  EXPECT_EQ(r.events, (std::vector<E>{{&b, 3, -1}, {&b, 1, 2}, {&b, 1, 1}, {&b, 3, -1}}));
  EXPECT_EQ(b.Size(), 0u);
  // After Resize(0), index 0 is out of range.
  EXPECT_THROW(b.Read(0), std::invalid_argument);
}

TEST(Buffer, ResizeZeroesEveryWordAndFlag) {
  CBuffer b;
  b.Resize(2);
  b.Write(0, 9);
  b.WriteFlag(1, 1);
  b.Resize(3);
  for (std::uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(b.Read(i), 0u);
    EXPECT_EQ(b.ReadFlag(i), 0);
  }
}

TEST(Observers, AttachTwiceKeepsOneEntryOnEachSide) {
  CBuffer b;
  Recorder r;
  Attach(r, b);
  // A second Attach of the same pair adds no new entry on either side.
  Attach(r, b);
  EXPECT_EQ(b.Observers().size(), 1u);
  EXPECT_EQ(r.Observables().size(), 1u);
  Detach(b, r);
  EXPECT_TRUE(b.Observers().empty());
  EXPECT_TRUE(r.Observables().empty());
}

TEST(Observers, EitherSideDetachesOnDestruction) {
  Recorder r;
  {
    CBuffer b;
    Attach(r, b);
  }
  EXPECT_TRUE(r.Observables().empty());
  CBuffer b;
  {
    Recorder gone;
    Attach(gone, b);
  }
  EXPECT_TRUE(b.Observers().empty());
  // If the observer had not detached when destroyed, this resize would notify a destroyed object.
  b.Resize(1);  // must not reach the destroyed observer
}

TEST(Observers, OneObserverWatchesSeveralBuffers) {
  CBuffer dut, pattern;
  Recorder r;
  Attach(r, dut);
  Attach(r, pattern);
  dut.Resize(1);
  pattern.Resize(1);
  ASSERT_EQ(r.events.size(), 2u);
  EXPECT_EQ(r.events[0].from, &dut);
  EXPECT_EQ(r.events[1].from, &pattern);
}

// Attaches a second observer the first time it is told anything.
class Recruiter : public CObserver {
 public:
  Recruiter(CObservable& target, CObserver& recruit) : target_(target), recruit_(recruit) {}
  void Update(CObservable*, int, void*) override {
    // done_ makes sure the recruit is attached only once, even if more notifications follow.
    if (!done_) Attach(recruit_, target_);
    done_ = true;
  }

 private:
  CObservable& target_;
  CObserver& recruit_;
  bool done_ = false;
};

TEST(Observers, AnObserverAddedDuringNotifyIsToldToo) {
  CBuffer b;
  Recorder late;
  Recruiter first(b, late);
  Attach(first, b);
  b.Resize(1);
  // The late observer receives the same resize that caused it to be attached, with hint 3.
  ASSERT_EQ(late.events.size(), 1u);
  EXPECT_EQ(late.events[0].hint, 3);
}

}  // namespace
