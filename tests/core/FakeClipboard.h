// A clipboard that records the steps it was asked for and fails the one it
// is told to.
#pragma once

#include <string>
#include <vector>

#include "app/ports/Clipboard.h"

class FakeClipboard : public CClipboard {
 public:
  enum class Step { None, Open, Empty, Set, Close };
  explicit FakeClipboard(Step failing) : failing_(failing) {}

  bool Open() override { return Do("open", Step::Open); }
  bool Empty() override { return Do("empty", Step::Empty); }
  bool SetUnicodeText(const std::u16string& value) override {
    if (!Do("set", Step::Set)) return false;
    text = value;
    return true;
  }
  bool Close() override { return Do("close", Step::Close); }

  std::vector<std::string> steps;
  std::u16string text;

 private:
  bool Do(const char* step, Step which) {
    steps.push_back(step);
    return which != failing_;
  }
  Step failing_;
};
