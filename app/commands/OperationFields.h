// The operation fields of the ribbon: edit boxes whose hexadecimal text is
// stored, through its range check, into a setting of the loaded device; the
// supply-voltage slider with its label; the three feature check boxes. Every
// decision is here; the frame only forwards its controls' events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/ports/FieldPort.h"
#include "device/PropertyItem.h"

class CObjProperties;

class COperationFields {
 public:
  static constexpr char16_t kVccLabel[] = u"Supply VCC = %1.2f V";
  static constexpr char16_t kVccValue[] = u"%1.2fV";
  static constexpr char16_t kVccPaneItem[] = u"Device VCC";
  static constexpr char16_t kVccPaneFormat[] = u"%1.2f V";
  static constexpr char16_t kVccPaneDescription[] = u"Specifies the DUT power supply voltage";

  /// One edit field: its command, setting, check and pane item.
  struct Field;

  explicit COperationFields(CFieldPort& port) : port_(port) {}

  /// A field's text as a number: hexadecimal up to the first other
  /// character (a leading "0x" or blank included), 0 without digits, and
  /// FFFFFFFF for anything larger. The bits are kept as a signed value.
  static std::int32_t Read(std::u16string_view text);

  static bool IsEditField(int id);
  static bool IsCheckBox(int id);

  /// Enter or focus lost in an edit field: the value is stored when its
  /// check accepts it; a refused value stays in the field until the next
  /// update pass.
  void Commit(int id);
  /// The idle-time pass over every field and check box.
  void UpdatePass(bool deviceLoaded);
  /// The slider moved to this position (hundredths of a volt).
  void SliderMoved(int position);
  /// A click on one of the three check boxes flips its setting.
  void Click(int id);
  /// Fills the fields, the label and the slider from the loaded device;
  /// nothing unless the device's fields are all there.
  void Reset();

  /// Whether the check box's feature exists on the device, and the pane item
  /// a click shows for the given state.
  static bool Available(int id, const CObjProperties& device);
  static std::optional<CPropertyItem> CheckBoxItem(int id, const CObjProperties& device, bool ticked);

 private:
  static const Field* FieldOf(int id);
  /// Runs the field's check and, when it accepts, stores the value and
  /// brings its pane item up to date.
  bool Apply(const Field& field, CObjProperties& device, std::int32_t value);
  void UpdateField(const Field& field, bool deviceLoaded);
  void UpdateCheckBox(int id);

  CFieldPort& port_;
};
