// The real handler plug-ins, each loaded once more for the whole fuzzing
// run. The fuzzer's coverage maps point into every instrumented library it
// has seen, so none may be unmapped while it runs; and the books of the
// loader must show the hold after every input, whatever the input loaded
// and released under other spellings of the same names.
#pragma once

#include <string>
#include <vector>

class HeldPlugins {
 public:
  /// Loads every plug-in of the program's handlers folder; aborts when one
  /// does not load.
  HeldPlugins();
  /// Aborts, naming it, when a plug-in is no longer held once or its
  /// handler is gone.
  void Check() const;

 private:
  std::vector<std::u16string> names_;
};
