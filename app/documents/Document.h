#pragma once

/// An open document of the program as the core sees it: a device description
/// or a pattern. The desktop program's wx documents forward to these.
class CDocument {
 public:
  enum class Type { Device, HexPattern, BinPattern };

  virtual ~CDocument() = default;
  virtual Type DocType() const = 0;
  /// Runs the document's close procedure; false when it stays open.
  virtual bool Close() = 0;
};
