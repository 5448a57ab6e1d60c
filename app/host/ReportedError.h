#pragma once

#include <exception>

/// A failure whose message the user has already seen, once, where it was
/// detected. Whoever catches it shows nothing more; the operation just ends.
class CReportedError : public std::exception {
 public:
  const char* what() const noexcept override { return "reported error"; }
};
