/*
 * Builds the sensor dialog's controls from fixed id tables and the logic's sentence tables, then
 * keeps them in step with the logic's view. The constructor sizes each changing text for the
 * widest text it can show and fits the dialog. It then blanks the bit sentences, opens the logic,
 * draws once and starts a one-shot timer, which ticks the logic, redraws and arms itself again.
 * Slider moves, the write button and the check boxes go to the logic, and each handler redraws
 * only the part of the view that the action touches. Controls are written only when their value
 * differs.
 */
#include "DlgShowTemp.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>

#include "DialogText.h"

namespace {

using Registers = CSensorRegisters;
using Sentences = CSensorSentences;

// By CSensorRegisters::Limit: alarm upper, alarm lower, critical.
constexpr int kSliderIds[Registers::kLimits] = {1021, 1020, 1019};
// Like kSliderIds, these arrays are indexed by CSensorRegisters::Limit, so entry i of each belongs
// to the same limit: its slider text, its register text and its label.
constexpr int kSliderTextIds[Registers::kLimits] = {1065, 1066, 1064};
constexpr int kLimitTextIds[Registers::kLimits] = {1033, 1036, 1031};
constexpr const char* kLimitLabels[Registers::kLimits] = {"Alarm high:", "Alarm low:", "Critical:"};

constexpr int kCapabilityText = 1038;
constexpr int kManufacturerText = 1039;
constexpr int kRevisionText = 1040;
/// Capability bits 7-5 come before the resolution field, bits 2-0 after it.
constexpr std::size_t kUpperCapabilityBits = 3;

// Check boxes in the order of their bits: temperature bits 15-13,
// configuration bits 8-0, capability bits 7-5 and 2-0.
const std::vector<int> kTemperatureBoxes = {1023, 1024, 1025};
// BuildBitBoxes pairs each id with the sentence line at the same index. An id moved here without
// the matching change in the sentence table would show another bit's sentence.
const std::vector<int> kConfigBoxes = {1026, 1027, 1035, 1042, 1044, 1046, 1048, 1050, 1051};
// The first three ids belong to bits 7-5 and the last three to bits 2-0. BuildBits splits them at
// kUpperCapabilityBits so that the resolution field sits between the two halves.
const std::vector<int> kCapabilityBoxes = {1052, 1053, 1054, 1058, 1059, 1060};
// The two-bit fields, high bit first.
constexpr int kHysteresisBoxes[2] = {1061, 1062};
// Captions name the field's bits, high bit first, matching the order of kHysteresisBits.
constexpr const char* kHysteresisCaptions[2] = {"D10", "D09"};
// Box i toggles bit kHysteresisBits[i]. Entry 1 (bit 9) is the field's low bit, which
// FieldSentences shifts its values by.
constexpr int kHysteresisBits[2] = {10, 9};
constexpr int kResolutionBoxes[2] = {1055, 1056};
constexpr const char* kResolutionCaptions[2] = {"D04", "D03"};
// With low bit 3, the resolution field covers bits 4-3, which matches the captions D04 and D03.
constexpr int kResolutionLowBit = 3;

constexpr char kAlarms[] = "Alarms";
constexpr char kCritical[] = "Critical";
constexpr char kInternalRegisters[] = "Internal Registers";
constexpr char kEditRegisters[] = "Edit Registers";
constexpr char kTemperatureRegister[] = "TEMPERATURE register (read-only)";
constexpr char kCapabilityRegister[] = "CAPABILITY register (read-only)";
constexpr char kConfigRegister[] = "CONFIGURE register";
constexpr char kLow[] = "LOW";
constexpr char kHigh[] = "HIGH";
constexpr char kWriteRegistersCaption[] = "Write registers";

struct Row {
  const char* label;
  int id;
};
// The limits are listed critical, upper, lower, which differs from the Limit order. Each row
// reuses kLimitLabels and kLimitTextIds at the same index, so a label always sits beside the text
// that Draw fills for that limit.
constexpr Row kRegisterRows[] = {
    {"Temperature:", CDlgShowTemp::kTemperatureText},
    {kLimitLabels[Registers::kCriticalLimit], kLimitTextIds[Registers::kCriticalLimit]},
    {kLimitLabels[Registers::kAlarmUpperLimit], kLimitTextIds[Registers::kAlarmUpperLimit]},
    {kLimitLabels[Registers::kAlarmLowerLimit], kLimitTextIds[Registers::kAlarmLowerLimit]},
    {"Configuration:", CDlgShowTemp::kConfigText},
    {"Capability:", kCapabilityText},
    {"Manufacturer ID:", kManufacturerText},
    {"Device / Revision:", kRevisionText},
};

// Used only to size the event text.
constexpr char16_t kWidestEvent[] = u"EVENT disabled";

constexpr int kScaleHeight = 200;
constexpr int kThermometerWidth = 16;
constexpr int kGap = 5;
// Passed to the sentence tables to get each bit's sentence when set. Zero gives the sentence when
// clear.
constexpr std::uint16_t kAllBits = 0xFFFF;

/// A lamp of the colour on white, which counts as transparent.
wxBitmap Lamp(const wxColour& colour) {
  // The circle's radius is size / 2 - 2 (10 for a size of 25) and its centre is at 12, so the
  // black outline is not clipped at the edge.
  const int size = CDlgShowTemp::kLampSize;
  wxBitmap bitmap(size, size);
  {
    // The DC lives in its own scope so that it lets go of the bitmap before the bitmap is returned
    // and added to the image list.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawCircle(size / 2, size / 2, size / 2 - 2);
  }
  return bitmap;
}

/// A text the dialog changes, as wide as the widest of the texts it shows.
wxStaticText* ValueText(wxWindow* parent, int id, const std::vector<std::u16string>& shown) {
  // wxST_NO_AUTORESIZE keeps the control at its minimum size when SetLabel changes its text later,
  // so the layout never shifts. The width grows to the widest text shown, while the height stays
  // at the best size of the first text, because IncTo with height 0 never raises it.
  auto* text = new wxStaticText(parent, id, thermalui::ToWx(shown.front()), wxDefaultPosition, wxDefaultSize,
                                wxST_NO_AUTORESIZE);
  wxSize size = text->GetBestSize();
  for (const std::u16string& label : shown) size.IncTo(wxSize(text->GetTextExtent(thermalui::ToWx(label)).x, 0));
  text->SetMinSize(size);
  return text;
}

/// Whole degrees over the thermometer's and the sliders' range.
std::vector<std::u16string> DegreesShown() {
  // Only the coldest and hottest texts are measured.
  return {CSensorLogic::DegreesText(Registers::kColdest), CSensorLogic::DegreesText(Registers::kHottest)};
}

/// The temperatures and limits the sensor's registers can hold, and their
/// hexadecimal values, share one column.
std::vector<std::u16string> RegisterValuesShown() {
  return {CSensorLogic::TemperatureText(Registers::kLowestValue),
          CSensorLogic::TemperatureText(Registers::kHighestValue), CSensorLogic::LimitText(Registers::kLowestValue),
          CSensorLogic::LimitText(Registers::kHighestValue)};
}

/// The sentences of a two-bit field whose low bit is `lowBit`.
std::vector<std::u16string> FieldSentences(Sentences::Field (*field)(std::uint16_t), int lowBit) {
  // For hysteresis, lowBit is 9, and the values 0 to 3 become 0x0000, 0x0200, 0x0400 and 0x0600.
  // Each is passed to the field function, so all four sentences are measured to size the field's
  // text.
  std::vector<std::u16string> sentences;
  for (unsigned value = 0; value < 4; ++value) {
    sentences.push_back(field(static_cast<std::uint16_t>(value << lowBit)).text);
  }
  return sentences;
}

/// Sets a control's text only when it changed, so that nothing flickers.
void SetText(wxWindow* control, const std::u16string& text) {
  // A null control is skipped, so an id that FindWindow does not find is harmless.
  const wxString label = thermalui::ToWx(text);
  if (control && control->GetLabel() != label) control->SetLabel(label);
}

// Unlike SetText, this needs a built box.
void SetCheck(wxCheckBox* box, bool checked) {
  if (box->GetValue() != checked) box->SetValue(checked);
}

}  // namespace

CDlgShowTemp::ChipIds CDlgShowTemp::IdsOf(const thermal::Variant& chip) {
  // The banked chip numbers these four controls one lower. For example, the alarm-low edit is 1070
  // on it and 1071 on the single-array chip.
  return chip.banked ? ChipIds{1070, 1071, 1072, 1073} : ChipIds{1071, 1072, 1073, 1074};
}

CDlgShowTemp::CDlgShowTemp(wxWindow* parent, CSensorLogic& logic, const thermal::Variant& chip)
    : wxDialog(parent, wxID_ANY, thermalui::ToWx(chip.name)),
      logic_(logic),
      chip_(chip),
      ids_(IdsOf(chip)),
      timer_(this),
      lamps_(kLampSize, kLampSize, true, CSensorView::kEventLow + 1) {
  // This must run before BuildRegisters, which takes the first lamp bitmap from the list.
  MakeLamps();
  // Two columns, the scales over the registers beside the bits, keep the
  // dialog within a small screen.
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(BuildScales(), 0, wxEXPAND);
  left->Add(BuildRegisters(), 0, wxEXPAND | wxTOP, kGap);
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(BuildBits(), 0, wxEXPAND);
  right->AddStretchSpacer();
  right->Add(new wxButton(this, wxID_CANCEL, thermalui::ToWx(thermalui::kExit)), 0, wxALIGN_RIGHT | wxTOP, kGap);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(left, 0, wxEXPAND | wxALL, kGap);
  top->Add(right, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, kGap);
  SetEscapeId(wxID_CANCEL);
  SetSizerAndFit(top);
  // The sentences waited for the size; the first tick fills them.
  for (const auto* bits : {&temperatureBits_, &configBits_, &capabilityBits_}) {
    for (const BitBox& b : *bits) b.box->SetLabel(wxString());
  }
  // An empty text blanks both fields' sentences, which were laid out at their widest.
  SetText(FindWindow(kHysteresisText), {});
  SetText(FindWindow(kResolutionText), {});

  Bind(wxEVT_TIMER, &CDlgShowTemp::OnTimer, this);
  Bind(wxEVT_SLIDER, &CDlgShowTemp::OnSlider, this);
  Bind(wxEVT_CHECKBOX, &CDlgShowTemp::OnCheckBox, this);
  // Only the write button is bound by id. Slider and check box events from any control reach their
  // handlers, which match the id themselves.
  Bind(wxEVT_BUTTON, &CDlgShowTemp::OnWriteRegisters, this, kWriteRegisters);

  // Open runs before the first Draw so that the view holds what was read. The first tick comes
  // after kFirstTickMs, and each later tick after kTickMs.
  logic_.Open();
  Draw();
  timer_.StartOnce(CSensorLogic::kFirstTickMs);
  CentreOnParent();
}

CDlgShowTemp::~CDlgShowTemp() {
  // The timer is stopped before Close, so no tick reaches a closed logic.
  timer_.Stop();
  logic_.Close();
}

void CDlgShowTemp::MakeLamps() {
  // Grey, green and red, added in this order at indexes 0 to 2.
  for (const wxColour& colour : {wxColour(160, 160, 160), wxColour(0, 200, 0), wxColour(230, 0, 0)}) {
    lamps_.Add(Lamp(colour), *wxWHITE);
  }
}

wxSizer* CDlgShowTemp::BuildSlider(wxWindow* parent, CSensorRegisters::Limit limit, const char* caption) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  if (caption) column->Add(new wxStaticText(parent, wxID_ANY, thermalui::ToWx(caption)), 0, wxALIGN_CENTER);
  // The slider's range is 0 to kScaleTop, with a tick every 10. Its position is set only from
  // view.sliders.
  auto* slider = new wxSlider(parent, kSliderIds[limit], 0, 0, Registers::kScaleTop, wxDefaultPosition,
                              wxSize(-1, kScaleHeight), wxSL_VERTICAL | wxSL_AUTOTICKS);
  slider->SetTickFreq(10);
  // Stored at the limit's index, so OnSlider's loop index is the Limit.
  sliders_[limit] = slider;
  column->Add(slider, 1, wxALIGN_CENTER);
  sliderTexts_[limit] = ValueText(parent, kSliderTextIds[limit], DegreesShown());
  column->Add(sliderTexts_[limit], 0, wxALIGN_CENTER);
  return column;
}

wxSizer* CDlgShowTemp::BuildScales() {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* thermometer = new wxBoxSizer(wxVERTICAL);
  thermometer_ = new wxGauge(this, kThermometer, Registers::kScaleTop, wxDefaultPosition,
                             wxSize(kThermometerWidth, kScaleHeight), wxGA_VERTICAL | wxGA_SMOOTH);
  thermometer->Add(thermometer_, 1, wxALIGN_CENTER | wxTOP, kGap);
  thermometer->Add(ValueText(this, kThermometerText, DegreesShown()), 0, wxALIGN_CENTER);
  row->Add(thermometer, 0, wxEXPAND | wxRIGHT, kGap);

  auto* alarms = new wxStaticBoxSizer(wxHORIZONTAL, this, thermalui::ToWx(kAlarms));
  // Within the alarms box, the low slider sits left of the high one. The critical slider below has
  // no caption because its box title names it.
  alarms->Add(BuildSlider(alarms->GetStaticBox(), Registers::kAlarmLowerLimit, kLow), 0, wxEXPAND | wxALL, kGap);
  alarms->Add(BuildSlider(alarms->GetStaticBox(), Registers::kAlarmUpperLimit, kHigh), 0, wxEXPAND | wxALL, kGap);
  row->Add(alarms, 0, wxEXPAND | wxRIGHT, kGap);

  auto* critical = new wxStaticBoxSizer(wxHORIZONTAL, this, thermalui::ToWx(kCritical));
  critical->Add(BuildSlider(critical->GetStaticBox(), Registers::kCriticalLimit, nullptr), 0, wxEXPAND | wxALL, kGap);
  row->Add(critical, 0, wxEXPAND);
  return row;
}

wxSizer* CDlgShowTemp::BuildRegisters() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* internal = new wxStaticBoxSizer(wxVERTICAL, this, thermalui::ToWx(kInternalRegisters));
  // Two columns (label and value), with kGap between rows and 2 * kGap between columns.
  auto* rows = new wxFlexGridSizer(2, kGap, 2 * kGap);
  for (const Row& r : kRegisterRows) {
    rows->Add(new wxStaticText(internal->GetStaticBox(), wxID_ANY, thermalui::ToWx(r.label)));
    rows->Add(ValueText(internal->GetStaticBox(), r.id, RegisterValuesShown()));
  }
  internal->Add(rows, 0, wxALL, kGap);
  column->Add(internal, 0, wxEXPAND);

  auto* edit = new wxStaticBoxSizer(wxVERTICAL, this, thermalui::ToWx(kEditRegisters));
  auto* editRows = new wxFlexGridSizer(2, kGap, 2 * kGap);
  // Listed in Limit order: upper, lower, critical. The alarm-high id is shared by both chips,
  // while the other two come from ids_. edits_ keeps the same order, so OnWriteRegisters hands the
  // texts over indexed by Limit.
  const int editIds[Registers::kLimits] = {kAlarmHighEdit, ids_.alarmLowEdit, ids_.criticalEdit};
  for (int i = 0; i < Registers::kLimits; ++i) {
    editRows->Add(new wxStaticText(edit->GetStaticBox(), wxID_ANY, thermalui::ToWx(kLimitLabels[i])), 0,
                  wxALIGN_CENTER_VERTICAL);
    edits_[static_cast<std::size_t>(i)] = new wxTextCtrl(edit->GetStaticBox(), editIds[i]);
    editRows->Add(edits_[static_cast<std::size_t>(i)]);
  }
  edit->Add(editRows, 0, wxALL, kGap);
  edit->Add(new wxButton(edit->GetStaticBox(), kWriteRegisters, thermalui::ToWx(kWriteRegistersCaption)), 0,
            wxALIGN_RIGHT | wxALL, kGap);
  column->Add(edit, 0, wxEXPAND | wxTOP, kGap);

  auto* event = new wxBoxSizer(wxHORIZONTAL);
  // The lamp starts on the disabled lamp, matching lampShown_'s initial value, so DrawLamp changes
  // it only when the view's state differs.
  lamp_ = new wxStaticBitmap(this, ids_.lamp, lamps_.GetBitmap(CSensorView::kEventDisabled));
  event->Add(lamp_, 0, wxALIGN_CENTER_VERTICAL);
  event->Add(ValueText(this, ids_.eventText, {kWidestEvent}), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kGap);
  column->Add(event, 0, wxTOP, kGap);
  return column;
}

std::vector<CDlgShowTemp::BitBox> CDlgShowTemp::BuildBitBoxes(wxWindow* parent, wxSizer* sizer,
                                                              const std::vector<int>& ids,
                                                              const std::vector<Sentences::Line>& zeros,
                                                              const std::vector<Sentences::Line>& ones) {
  std::vector<BitBox> boxes;
  // The loop stops at the shortest of the three lists. Extra ids or lines get no box.
  for (std::size_t i = 0; i < ids.size() && i < zeros.size() && i < ones.size(); ++i) {
    auto* box = new wxCheckBox(parent, ids[i], thermalui::ToWx(zeros[i].text));
    // The box is measured with the clear bit's sentence and then with the set bit's sentence.
    // InvalidateBestSize makes the second measure use the new label instead of the cached size,
    // and IncTo keeps the larger width and height. The box is left showing the set sentence until
    // the constructor blanks it.
    wxSize size = box->GetBestSize();
    box->SetLabel(thermalui::ToWx(ones[i].text));
    box->InvalidateBestSize();
    size.IncTo(box->GetBestSize());
    box->SetMinSize(size);
    sizer->Add(box, 0, wxALL, 2);
    // The bit comes from the zeros line. The ones line at the same index is taken to belong to the
    // same bit.
    boxes.push_back({zeros[i].bit, box});
  }
  return boxes;
}

std::array<wxCheckBox*, 2> CDlgShowTemp::BuildField(wxWindow* parent, wxSizer* sizer, const int (&ids)[2],
                                                    const char* const (&captions)[2], int textId,
                                                    const std::vector<std::u16string>& sentences) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  std::array<wxCheckBox*, 2> boxes{};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    boxes[i] = new wxCheckBox(parent, ids[i], thermalui::ToWx(captions[i]));
    row->Add(boxes[i], 0, wxRIGHT, kGap);
  }
  // The field's sentence sits right of its two boxes, sized by all four of its sentences.
  row->Add(ValueText(parent, textId, sentences), 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(row, 0, wxALL, 2);
  return boxes;
}

wxSizer* CDlgShowTemp::BuildBits() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* temperature = new wxStaticBoxSizer(wxVERTICAL, this, thermalui::ToWx(kTemperatureRegister));
  temperatureBits_ = BuildBitBoxes(temperature->GetStaticBox(), temperature, kTemperatureBoxes,
                                   Sentences::TemperatureLines(0), Sentences::TemperatureLines(kAllBits));
  column->Add(temperature, 0, wxEXPAND);

  auto* config = new wxStaticBoxSizer(wxVERTICAL, this, thermalui::ToWx(kConfigRegister));
  hysteresis_ = BuildField(config->GetStaticBox(), config, kHysteresisBoxes, kHysteresisCaptions, kHysteresisText,
                           FieldSentences(Sentences::Hysteresis, kHysteresisBits[1]));
  configBits_ = BuildBitBoxes(config->GetStaticBox(), config, kConfigBoxes, Sentences::ConfigLines(0),
                              Sentences::ConfigLines(kAllBits));
  column->Add(config, 0, wxEXPAND | wxTOP, kGap);

  auto* capability = new wxStaticBoxSizer(wxVERTICAL, this, thermalui::ToWx(kCapabilityRegister));
  const std::vector<Sentences::Line> zeros = Sentences::CapabilityLines(chip_, 0);
  const std::vector<Sentences::Line> ones = Sentences::CapabilityLines(chip_, kAllBits);
  const auto split = static_cast<std::ptrdiff_t>(kUpperCapabilityBits);
  capabilityBits_ = BuildBitBoxes(capability->GetStaticBox(), capability,
                                  {kCapabilityBoxes.begin(), kCapabilityBoxes.begin() + split},
                                  {zeros.begin(), zeros.begin() + split}, {ones.begin(), ones.begin() + split});
  resolution_ = BuildField(capability->GetStaticBox(), capability, kResolutionBoxes, kResolutionCaptions,
                           kResolutionText, FieldSentences(Sentences::Resolution, kResolutionLowBit));
  for (const BitBox& b :
       BuildBitBoxes(capability->GetStaticBox(), capability, {kCapabilityBoxes.begin() + split, kCapabilityBoxes.end()},
                     {zeros.begin() + split, zeros.end()}, {ones.begin() + split, ones.end()})) {
    // The lower half is appended to the upper half, so capabilityBits_ holds all six boxes, which
    // DrawBits looks up by bit.
    capabilityBits_.push_back(b);
  }
  column->Add(capability, 0, wxEXPAND | wxTOP, kGap);
  return column;
}

void CDlgShowTemp::OnTimer(wxTimerEvent&) {
  // Tick reports whether the event state changed. Only then is the whole dialog repainted at once
  // with Refresh and Update.
  const bool eventChanged = logic_.Tick();
  Draw();
  if (eventChanged) {
    Refresh();
    Update();
  }
  // The timer is armed again only after drawing, so ticks cannot pile up, however long a tick
  // takes.
  timer_.StartOnce(CSensorLogic::kTickMs);
}

void CDlgShowTemp::OnSlider(wxCommandEvent& event) {
  for (int i = 0; i < Registers::kLimits; ++i) {
    const wxSlider* slider = sliders_[static_cast<std::size_t>(i)];
    if (slider->GetId() != event.GetId()) continue;
    // The loop index is passed as the Limit, since sliders_ is indexed by it.
    logic_.SliderMoved(static_cast<Registers::Limit>(i), slider->GetValue());
  }
  // Redrawing from the view makes each slider and its text show what the view holds after the
  // move, not just where the slider was dragged.
  DrawSliders();
}

void CDlgShowTemp::OnWriteRegisters(wxCommandEvent&) {
  std::array<std::u16string, Registers::kLimits> texts;
  // The edits' texts go to the logic in UTF-16, in Limit order.
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = thermalui::FromWx(edits_[i]->GetValue());
  logic_.WriteRegisters(texts);
  DrawSliders();
}

void CDlgShowTemp::OnCheckBox(wxCommandEvent& event) {
  // Only configuration boxes and hysteresis boxes reach the logic, each as the bit it shows. A
  // click on a temperature, capability or resolution box is sent nowhere.
  for (const BitBox& b : configBits_) {
    if (b.box->GetId() == event.GetId()) logic_.ToggleConfigBit(b.bit);
  }
  for (std::size_t i = 0; i < hysteresis_.size(); ++i) {
    if (hysteresis_[i]->GetId() == event.GetId()) logic_.ToggleConfigBit(kHysteresisBits[i]);
  }
  // Read-only bits, and those the logic refused, go back to what it shows.
  DrawBits();
}

void CDlgShowTemp::Draw() {
  const CSensorView& view = logic_.View();
  if (thermometer_->GetValue() != view.thermometer) thermometer_->SetValue(view.thermometer);
  SetText(FindWindow(kThermometerText), view.thermometerText);
  SetText(FindWindow(kTemperatureText), view.temperature);
  // view.limits is indexed by Limit, like kLimitTextIds.
  for (std::size_t i = 0; i < view.limits.size(); ++i) SetText(FindWindow(kLimitTextIds[i]), view.limits[i]);
  SetText(FindWindow(kConfigText), view.config);
  SetText(FindWindow(kCapabilityText), view.capability);
  SetText(FindWindow(kManufacturerText), view.manufacturerId);
  SetText(FindWindow(kRevisionText), view.deviceRevision);
  SetText(FindWindow(ids_.eventText), view.eventText);
  DrawLamp();
  DrawSliders();
  DrawBits();
}

void CDlgShowTemp::DrawSliders() {
  const CSensorView& view = logic_.View();
  for (std::size_t i = 0; i < sliders_.size(); ++i) {
    // The position is set only when it differs, so a slider being dragged is not reset to its own
    // value.
    if (sliders_[i]->GetValue() != view.sliders[i]) sliders_[i]->SetValue(view.sliders[i]);
    SetText(sliderTexts_[i], view.sliderTexts[i]);
  }
}

void CDlgShowTemp::DrawBits() {
  const CSensorView& view = logic_.View();
  // Each line is matched to its box by bit, not by position. A line whose bit has no box is
  // skipped.
  const auto drawLines = [](const std::vector<BitBox>& boxes, const std::vector<Sentences::Line>& lines) {
    for (const Sentences::Line& line : lines) {
      const auto box = std::find_if(boxes.begin(), boxes.end(), [&](const BitBox& b) { return b.bit == line.bit; });
      if (box == boxes.end()) continue;
      SetCheck(box->box, line.checked);
      SetText(box->box, line.text);
    }
  };
  drawLines(temperatureBits_, view.temperatureLines);
  drawLines(configBits_, view.configLines);
  drawLines(capabilityBits_, view.capabilityLines);
  // The two-bit fields have no sentence before the first tick.
  if (!view.configLines.empty()) {
    // Index 0 is the field's high bit, matching the captions' order.
    SetCheck(hysteresis_[0], view.hysteresis.high);
    SetCheck(hysteresis_[1], view.hysteresis.low);
    SetText(FindWindow(kHysteresisText), view.hysteresis.text);
  }
  if (!view.capabilityLines.empty()) {
    SetCheck(resolution_[0], view.resolution.high);
    SetCheck(resolution_[1], view.resolution.low);
    SetText(FindWindow(kResolutionText), view.resolution.text);
  }
}

void CDlgShowTemp::DrawLamp() {
  const CSensorView::EventState state = logic_.View().eventState;
  // The bitmap is set only when the state changes, not on every tick.
  if (state == lampShown_) return;
  lampShown_ = state;
  lamp_->SetBitmap(lamps_.GetBitmap(state));
}
