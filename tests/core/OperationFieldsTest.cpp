// The ribbon's operation fields against an opened device: reading the
// hexadecimal text, the checks at commit and in the update pass, the slider,
// the check boxes and the reset after a load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "PluginFixture.h"
#include "app/commands/CommandIds.h"
#include "app/commands/OperationFields.h"
#include "device/DeviceSetup.h"

namespace {

// The ribbon's elements as a table; ids not added do not exist.
class FakeFields : public CFieldPort {
 public:
  // One control's state. The slider members are ignored for text and check-box controls.
  struct Element {
    std::u16string text;
    bool enabled = true;
    bool checked = false;
    int minimum = 0;
    int maximum = 100;
    int position = 0;
  };

  // operator[] creates the element, so Add also serves to re-add an element after it was erased.
  void Add(int id, std::u16string text = u"0") { elements[id].text = std::move(text); }
  void AddAll() {
    for (const int id :
         {cmd::kDeviceStart, cmd::kBlockSize, cmd::kBufferStart, cmd::kFillStart, cmd::kFillSize, cmd::kFillValue,
          cmd::kVccSlider, cmd::kVccLabel, cmd::kSequentialRead, cmd::kPageMode, cmd::kWriteProtect, cmd::kBank}) {
      Add(id);
    }
  }

  // Only ids in the map count as present. Erasing one simulates a ribbon without that control, and
  // the at() calls below then throw std::out_of_range for it.
  bool HasField(int id) const override { return elements.count(id) != 0; }
  std::u16string FieldText(int id) const override { return elements.at(id).text; }
  void SetFieldText(int id, const std::u16string& text) override { elements.at(id).text = text; }
  void EnableField(int id, bool enabled) override { elements.at(id).enabled = enabled; }
  void CheckField(int id, bool checked) override { elements.at(id).checked = checked; }
  void SetSlider(int id, int minimum, int maximum, int position) override {
    Element& e = elements.at(id);
    e.minimum = minimum;
    e.maximum = maximum;
    e.position = position;
  }

  std::map<int, Element> elements;
};

// Read takes leading hex digits in either case and stops at the first other character. "1aZ" gives
// 0x1A = 26, while "0x10" and " 10" give 0. Anything above 0xFFFFFFFF saturates to that value,
// which reads as −1 in int32, and "80000000" keeps its bit pattern.
TEST(OperationFieldRead, HexTextUpToTheFirstOtherCharacter) {
  struct Case {
    const char16_t* text;
    std::int32_t value;
  };
  const Case cases[] = {
      {u"", 0},
      {u"0", 0},
      {u"FF", 255},
      {u"ff", 255},
      {u"1aZ", 26},
      {u"0x10", 0},
      {u" 10", 0},
      {u"-5", 0},
      {u"7FFFFFFF", 0x7FFFFFFF},
      {u"FFFFFFFF", -1},
      {u"100000000", -1},
      {u"FFFFFFFFFFFFFFFFFFFFFFFF", -1},
      {u"80000000", static_cast<std::int32_t>(0x80000000u)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(calvex::ToUtf8(c.text));
    EXPECT_EQ(COperationFields::Read(c.text), c.value);
  }
}

class OperationFieldsTest : public PluginTest {
 protected:
  // Only closes when a document is still open, because some tests close their own documents inside
  // their loops. The close must succeed.
  void TearDown() override {
    if (!Host().Documents().empty()) {
      EXPECT_TRUE(doc.Close());
    }
    PluginTest::TearDown();
  }

  // A device of 256 bytes for 1.8 V to 5.5 V, with the extra lines.
  void Open(const std::string& extra = "") { OpenWith("MemorySize = 256\nMaxVCC = 5.5\nMinVCC = 1.8\n" + extra); }
  // A device with only these size and voltage lines.
  void OpenWith(const std::string& lines) {
    const std::filesystem::path path = scratch / "fields.dev";
    // "_CanUse = Alpha," binds the Alpha handler, and WordSize 8 is the width the fill value is
    // checked against.
    std::ofstream(path) << "Manufacturer = Test\nName = T24\nPinCount = 8\n_CanUse = Alpha,\nWordSize = 8\n" << lines;
    ASSERT_TRUE(doc.Open(calvex::FromUtf8(path.string())));
    // Drops the lines logged while opening, so each test sees only what it caused.
    hostUser.user.lines.clear();
  }
  std::u16string Property(std::u16string_view key) {
    const CObjProperty* p = doc.Properties().Find(key);
    // "(none)" marks a property that was never stored, which some cases expect.
    return p ? p->value.Text() : u"(none)";
  }
  std::u16string PaneValue(std::u16string_view item) {
    const CPropertyItem* found = Host().PropertiesPane().FindItem(setup::kWorkingGroup, item);
    return found ? found->value : u"(none)";
  }
  const CPropertyItem* PaneItem(std::u16string_view item) {
    return Host().PropertiesPane().FindItem(setup::kWorkingGroup, item);
  }

  CDeviceDocument doc;
  FakeFields port;
  COperationFields fields{port};
};

// The cases share one document and build on one another, with hex typed and decimal stored. A
// block of 0x80 = 128 lets start 0x80 pass (128 + 128 = 256), which then makes a block of 0x100
// too big. A refused value resets the field to the last accepted text, "80" or "0". Fill start
// 0xF0 = 240 exceeds 256 − 32 = 224. "0x10" is accepted as 0 but keeps its typed text.
TEST_F(OperationFieldsTest, TheUpdatePassStoresAcceptedValuesAndResetsRefusedOnes) {
  // MemorySize and DeviceSize are both 0x100 after the load.
  struct Case {
    const char* name;
    int id;
    const char16_t* typed;
    const char16_t* key;
    const char16_t* stored;  // the property afterwards
    const char16_t* shown;   // the field afterwards
    std::u16string line;     // logged, if anything
  };
  const Case cases[] = {
      {"start 1 with a full block", cmd::kDeviceStart, u"1", u"DeviceStartAddress", u"0", u"0",
       u"ERROR: Device start addresss 1 [0x01] should be less than ( memory size 256 - block size 256): Maximum "
       u"value accepted is 0 [0x00]"},
      {"block size 80", cmd::kBlockSize, u"80", u"DeviceSize", u"128", u"80", u""},
      {"start 80 after the smaller block", cmd::kDeviceStart, u"80", u"DeviceStartAddress", u"128", u"80", u""},
      {"block size back to the full memory", cmd::kBlockSize, u"100", u"DeviceSize", u"128", u"80",
       u"ERROR: Device size 256 [0x100] should be less than ( memory size 256 - device start 128 ): Maximum value "
       u"accepted is  128 [0x80] !"},
      {"buffer start", cmd::kBufferStart, u"10", u"DeviceBufferStartAddress", u"16", u"10", u""},
      {"fill value FF fits 8 bits", cmd::kFillValue, u"FF", u"BufferValue", u"255", u"FF", u""},
      {"fill value 0x10 reads as 0", cmd::kFillValue, u"0x10", u"BufferValue", u"0", u"0x10", u""},
      {"fill value too wide", cmd::kFillValue, u"1FF", u"BufferValue", u"0", u"0",
       u"ERROR: Buffer value 511 [0x1FF] should be less than memory's word size 8 bits: Maximum value accepted is "
       u"255 [0xFF] !"},
      {"fill size", cmd::kFillSize, u"20", u"BufferSize", u"32", u"20", u""},
      {"fill start past the size", cmd::kFillStart, u"F0", u"BufferStartAddress", u"(none)", u"0",
       u"ERROR: Buffer start addresss 240 [0xF0] should be less than ( memory size 256 - buffer size 32): Maximum "
       u"value accepted is 224 [0xE0]"},
      {"a huge value saturates and is refused", cmd::kFillStart, u"123456789", u"BufferStartAddress", u"(none)", u"0",
       u"ERROR: Buffer start address -1 [0xFFFFFFFF] could not be greater than the memory size 256 [0x100]"},
      {"any bank without banks", cmd::kBank, u"FFFFFFFF", u"Bank", u"-1", u"FFFFFFFF", u""},
  };
  Open();
  port.AddAll();
  // 0x100 = 256, a full block, so the first case's start 1 already leaves no room.
  port.SetFieldText(cmd::kBlockSize, u"100");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hostUser.user.lines.clear();
    port.SetFieldText(c.id, c.typed);
    // Passing true enables and checks the fill and bank fields; the test with false shows them
    // disabled and nothing stored from them.
    fields.UpdatePass(true);
    EXPECT_EQ(Property(c.key), c.stored);
    EXPECT_EQ(port.FieldText(c.id), c.shown);
    const std::vector<std::u16string> expected =
        c.line.empty() ? std::vector<std::u16string>{} : std::vector<std::u16string>{c.line};
    EXPECT_EQ(Lines(), expected);
    // A second pass finds the field and the property agreeing: nothing more.
    fields.UpdatePass(true);
    EXPECT_EQ(Lines(), expected);
  }
}

// Sizes and addresses show in the pane as decimal followed by four hex digits, and the bank as
// plain decimal. BankSize 4 makes 3 the highest bank, so 4 is refused and the field goes back to
// "3".
TEST_F(OperationFieldsTest, PaneItemsFollowTheirFieldsInTheirFormats) {
  OpenWith("MemorySize = 4096\nMaxVCC = 5.5\nMinVCC = 1.8\nBankSize = 4\n");
  port.AddAll();
  // 0x1000 = 4096 is the whole memory, so the block can then shrink to 0x800 = 2048 and start 0x12
  // = 18 fits.
  port.SetFieldText(cmd::kBlockSize, u"1000");
  struct Case {
    int id;
    const char16_t* typed;
    const char16_t* item;
    const char16_t* value;
  };
  const Case cases[] = {
      {cmd::kBlockSize, u"800", u"Device size block", u"2048 (0x0800)"},
      {cmd::kDeviceStart, u"12", u"Device start address", u"18 (0x0012)"},
      {cmd::kBufferStart, u"7FF", u"Buffer start address", u"2047 (0x07FF)"},
      {cmd::kBank, u"3", u"Bank", u"3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(calvex::ToUtf8(c.item));
    port.SetFieldText(c.id, c.typed);
    fields.UpdatePass(true);
    EXPECT_EQ(PaneValue(c.item), c.value);
  }
  // A refused bank leaves the pane as it was.
  port.SetFieldText(cmd::kBank, u"4");
  fields.UpdatePass(true);
  EXPECT_EQ(PaneValue(u"Bank"), u"3");
  EXPECT_EQ(port.FieldText(cmd::kBank), u"3");
  EXPECT_EQ(Lines(), std::vector<std::u16string>{u"ERROR: Invalid bank 4 selection : Maximum value accepted is 3 !"});
}

TEST_F(OperationFieldsTest, CommitStoresWhatTheCheckAcceptsAndKeepsTheTextOtherwise) {
  Open();
  port.AddAll();
  port.SetFieldText(cmd::kFillSize, u"10");
  fields.Commit(cmd::kFillSize);
  // Commit checks and stores this one field at once: hex 10 becomes 16.
  EXPECT_EQ(Property(u"BufferSize"), u"16");

  port.SetFieldText(cmd::kFillStart, u"FF");
  // 0xFF = 255 exceeds 256 − 16 = 240, so nothing is stored and one error is logged. Unlike the
  // update pass, Commit leaves the typed "FF" in the field.
  fields.Commit(cmd::kFillStart);
  EXPECT_EQ(Property(u"BufferStartAddress"), u"(none)");
  EXPECT_EQ(port.FieldText(cmd::kFillStart), u"FF");
  EXPECT_EQ(Lines().size(), 1u);
  // Committing an equal value stores it anyway.
  port.SetFieldText(cmd::kFillStart, u"0");
  fields.Commit(cmd::kFillStart);
  EXPECT_EQ(Property(u"BufferStartAddress"), u"0");
  // Not a field, or a field the ribbon lacks: nothing.
  fields.Commit(cmd::kVccSlider);
  port.elements.erase(cmd::kFillValue);
  // The fill value control was erased from the ribbon, so this commit stores nothing.
  fields.Commit(cmd::kFillValue);
  EXPECT_EQ(Property(u"BufferValue"), u"(none)");
}

// Passing false disables the fill fields and the bank and stores nothing from them: BufferValue
// stays unset despite "5". The other fields keep the enabled state they were given. Passing true
// enables them again and stores 5.
TEST_F(OperationFieldsTest, FillFieldsAndBankNeedALoadedDeviceTheOthersAreLeftAlone) {
  Open();
  port.AddAll();
  for (auto& [id, element] : port.elements) element.enabled = true;
  port.SetFieldText(cmd::kFillValue, u"5");
  fields.UpdatePass(false);
  for (const int id : {cmd::kFillStart, cmd::kFillSize, cmd::kFillValue, cmd::kBank}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(port.elements[id].enabled);
  }
  for (const int id : {cmd::kDeviceStart, cmd::kBlockSize, cmd::kBufferStart, cmd::kVccSlider}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(port.elements[id].enabled);
  }
  EXPECT_EQ(Property(u"BufferValue"), u"(none)");
  fields.UpdatePass(true);
  EXPECT_TRUE(port.elements[cmd::kFillValue].enabled);
  EXPECT_EQ(Property(u"BufferValue"), u"5");
}

// Reset sets the three start fields to "0" and the block and fill size to the memory size in hex
// (256 becomes "100", 2048 becomes "800"). It leaves the fill value and bank text alone. The
// slider counts hundredths of a volt, so 1.8 to 3.6 V becomes 180 to 360, positioned at TypVCC.
// Without TypVCC the case expects position 370 and label 3.70 V.
TEST_F(OperationFieldsTest, ResetFillsTheFieldsTheLabelAndTheSlider) {
  struct Case {
    const char* name;
    std::string extra;
    const char16_t* blockSize;
    const char16_t* label;
    int minimum, maximum, position;
  };
  const Case cases[] = {
      {"typical 3.3", "MemorySize = 256\nMaxVCC = 3.6\nMinVCC = 1.8\nTypVCC = 3.3\n", u"100", u"Supply VCC = 3.30 V",
       180, 360, 330},
      {"no typical voltage", "MemorySize = 2048\nMaxVCC = 5.5\nMinVCC = 4.1\n", u"800", u"Supply VCC = 3.70 V", 410,
       550, 370},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWith(c.extra);
    port.elements.clear();
    port.AddAll();
    port.SetFieldText(cmd::kFillValue, u"AB");
    port.SetFieldText(cmd::kBank, u"2");
    port.SetFieldText(cmd::kDeviceStart, u"9");
    fields.Reset();
    EXPECT_EQ(port.FieldText(cmd::kDeviceStart), u"0");
    EXPECT_EQ(port.FieldText(cmd::kBlockSize), c.blockSize);
    EXPECT_EQ(port.FieldText(cmd::kBufferStart), u"0");
    EXPECT_EQ(port.FieldText(cmd::kFillStart), u"0");
    EXPECT_EQ(port.FieldText(cmd::kFillSize), c.blockSize);
    EXPECT_EQ(port.FieldText(cmd::kFillValue), u"AB");
    EXPECT_EQ(port.FieldText(cmd::kBank), u"2");
    EXPECT_EQ(port.FieldText(cmd::kVccLabel), c.label);
    const FakeFields::Element& slider = port.elements[cmd::kVccSlider];
    EXPECT_EQ(slider.minimum, c.minimum);
    EXPECT_EQ(slider.maximum, c.maximum);
    EXPECT_EQ(slider.position, c.position);
    // The properties wait for the update pass.
    EXPECT_EQ(Property(u"BufferSize"), u"(none)");
    fields.UpdatePass(true);
    // Read(u"100") is 256, so BufferSize becomes "256" once the pass runs.
    EXPECT_EQ(Property(u"BufferSize"), calvex::Format(u"%d", COperationFields::Read(c.blockSize)));
    EXPECT_TRUE(Lines().empty());
    // Each case opens a new document, so the old one is closed here and TearDown finds none.
    EXPECT_TRUE(doc.Close());
  }
}

// Of the seven fields listed, removing any one stops Reset from writing anything, so the fields
// that remain keep their "9". The fill value and bank are not needed.
TEST_F(OperationFieldsTest, ResetNeedsEveryDeviceField) {
  Open();
  for (const int missing : {cmd::kDeviceStart, cmd::kBlockSize, cmd::kBufferStart, cmd::kFillStart, cmd::kFillSize,
                            cmd::kVccSlider, cmd::kVccLabel}) {
    SCOPED_TRACE(missing);
    port.elements.clear();
    port.AddAll();
    port.SetFieldText(cmd::kDeviceStart, u"9");
    port.SetFieldText(cmd::kBlockSize, u"9");
    port.elements.erase(missing);
    fields.Reset();
    // Whatever is there keeps its text.
    for (const int id : {cmd::kDeviceStart, cmd::kBlockSize}) {
      if (port.HasField(id)) {
        EXPECT_EQ(port.FieldText(id), u"9");
      }
    }
  }
}

TEST_F(OperationFieldsTest, TheSliderStoresTheVoltageAndLabelsIt) {
  Open();
  port.AddAll();
  // The position is in hundredths of a volt. 250 is stored as "2.50V" with no space, while the
  // pane and label show "2.50 V".
  fields.SliderMoved(250);
  EXPECT_EQ(Property(u"DeviceVcc"), u"2.50V");
  EXPECT_EQ(PaneValue(u"Device VCC"), u"2.50 V");
  EXPECT_EQ(port.FieldText(cmd::kVccLabel), u"Supply VCC = 2.50 V");
  fields.SliderMoved(333);
  EXPECT_EQ(Property(u"DeviceVcc"), u"3.33V");
  EXPECT_EQ(port.FieldText(cmd::kVccLabel), u"Supply VCC = 3.33 V");
}

// Each element starts opposite to the expected state, so the pass has to set both enabled and
// checked. Any NoSequentialRead line, even "= 0", disables sequential read, while NoWPFeature = 0
// allows write protect. A PageSize of 1 counts as no page mode. Write protect starts unchecked.
TEST_F(OperationFieldsTest, CheckBoxesFollowTheDevicesFeatures) {
  struct Case {
    const char* name;
    std::string extra;
    int id;
    bool enabled;
    bool checked;
  };
  const Case cases[] = {
      {"sequential read by default", "", cmd::kSequentialRead, true, true},
      {"no sequential read", "NoSequentialRead = 0\n", cmd::kSequentialRead, false, false},
      {"no page size", "", cmd::kPageMode, false, false},
      {"page size 1", "PageSize = 1\n", cmd::kPageMode, false, false},
      {"page size 16", "PageSize = 16\n", cmd::kPageMode, true, true},
      {"write protect feature", "NoWPFeature = 0\n", cmd::kWriteProtect, true, false},
      {"no write protect feature", "NoWPFeature = 1\n", cmd::kWriteProtect, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.extra);
    port.elements.clear();
    port.AddAll();
    port.elements[c.id].enabled = !c.enabled;
    port.elements[c.id].checked = !c.checked;
    fields.UpdatePass(true);
    EXPECT_EQ(port.elements[c.id].enabled, c.enabled);
    EXPECT_EQ(port.elements[c.id].checked, c.checked);
    EXPECT_TRUE(doc.Close());
  }
}

// Each click flips the stored 1/0 value and the pane item's tick. Sequential read starts on, so
// two clicks give 0 then 1. Page mode starts on because of PageSize 8. Write protect starts off.
// The update pass then copies the tick to the check box.
TEST_F(OperationFieldsTest, AClickFlipsTheSettingAndThePaneItem) {
  Open("PageSize = 8\nNoWPFeature = 0\n");
  port.AddAll();
  struct Case {
    int id;
    const char16_t* key;
    const char16_t* item;
    const char16_t* stored;
    bool ticked;
  };
  const Case cases[] = {
      {cmd::kSequentialRead, u"DeviceSeqRead", u"Sequential read", u"0", false},
      {cmd::kSequentialRead, u"DeviceSeqRead", u"Sequential read", u"1", true},
      {cmd::kPageMode, u"DevicePageMode", u"Page mode", u"0", false},
      {cmd::kWriteProtect, u"DeviceWriteProtect", u"Write Protect", u"1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(calvex::ToUtf8(c.item));
    fields.Click(c.id);
    EXPECT_EQ(Property(c.key), c.stored);
    const CPropertyItem* item = PaneItem(c.item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->checked, c.ticked);
    fields.UpdatePass(true);
    EXPECT_EQ(port.elements[c.id].checked, c.ticked);
  }
}

// Builds the pane item straight from loaded properties, with no open document. The description
// follows the same feature rules as the check boxes. The bank is not a check box, so it gives no
// item.
TEST(OperationFieldCheckBoxItem, DescriptionsFollowTheFeatures) {
  struct Case {
    const char* name;
    const char* description;
    int id;
    const char16_t* text;
  };
  const Case cases[] = {
      {"sequential read", "", cmd::kSequentialRead, u"Specifies if the read operations are in sequential mode"},
      {"no sequential read", "NoSequentialRead = 1\n", cmd::kSequentialRead,
       u"The sequential read feature is not available"},
      {"pages", "PageSize = 2\n", cmd::kPageMode,
       u"Specifies if the read/write operations are in sequential/page mode"},
      {"page size 1", "PageSize = 1\n", cmd::kPageMode, u"Specifies if the read operations are in sequential mode"},
      {"no pages", "", cmd::kPageMode, u"The page mode feature is not available"},
      {"write protect", "NoWPFeature = 0\n", cmd::kWriteProtect,
       u"Specifies if the write protect device feature is enabled"},
      {"no write protect", "NoWPFeature = 1\n", cmd::kWriteProtect,
       u"The write protect device feature is not available"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CObjProperties device;
    std::istringstream in(c.description);
    device.Load(in);
    const auto item = COperationFields::CheckBoxItem(c.id, device, true);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->description, c.text);
    EXPECT_TRUE(item->checkBox);
  }
  EXPECT_FALSE(COperationFields::CheckBoxItem(cmd::kBank, CObjProperties(), true).has_value());
}

}  // namespace
