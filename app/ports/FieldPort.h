// The ribbon's operation fields as the field logic sees them: edit boxes,
// a label, a slider and check boxes, each found by its command id. The
// desktop frame implements it over its controls; tests keep a table.
#pragma once

#include <string>

class CFieldPort {
 public:
  virtual ~CFieldPort() = default;

  /// False while the ribbon has no element of that id.
  virtual bool HasField(int id) const = 0;
  /// The text of an edit box as it stands, partly typed or not.
  virtual std::u16string FieldText(int id) const = 0;
  /// Replaces the text of an edit box or a label.
  virtual void SetFieldText(int id, const std::u16string& text) = 0;
  virtual void EnableField(int id, bool enabled) = 0;
  virtual void CheckField(int id, bool checked) = 0;
  virtual void SetSlider(int id, int minimum, int maximum, int position) = 0;
};
