// Documents of the running program: a sample device against the simulated
// box, HEX and bin patterns, their windows and commands, and shutdown.
#include <wx/aui/auibook.h>
#include <wx/image.h>
#include <wx/stattext.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "SessionFixture.h"
#include "app/commands/CommandIds.h"
#include "app/commands/RibbonLayout.h"
#include "patterns/BufferOperations.h"
#include "patterns/PatternDocument.h"
#include "tests/core/FakeClipboard.h"
#include "ui/AboutDlg.h"
#include "ui/CaptionBar.h"
#include "ui/OutputList.h"
#include "ui/PropertiesWnd.h"
#include "ui/RibbonBuilder.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::u16string>;

// Each test gets a temporary folder named after the process id, so concurrent runs on one machine
// do not share files.
class DocumentsTest : public SessionTest {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("calvex-documents-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override {
    // The session is torn down before the folder is removed, so documents opened from it are
    // closed first.
    SessionTest::TearDown();
    fs::remove_all(folder);
  }

  /// Starts with the sample 24C02 open, as `calvex --box=sim:chip=24C02 24C02.dev`.
  void StartWithDevice() {
    // The sample device is passed as the only command-line argument, and a device document must
    // exist afterwards.
    ASSERT_EQ(Start({Utf8(SampleDevice(u"24C02.dev"))}), CStartup::Result::Started);
    ASSERT_NE(Host().CurrentDevice(), nullptr);
  }

  // Writes the content byte for byte and returns the path in UTF-16, the form the scripted prompt
  // answers with.
  std::u16string File(const std::string& name, const std::string& content) const {
    const fs::path path = folder / name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before its path is handed out.
    std::ofstream(path, std::ios::binary) << content;
    return calvex::FromUtf8(path.string());
  }

  // Notebook page titles in tab order, one per open view.
  std::vector<wxString> Tabs() const {
    std::vector<wxString> tabs;
    wxAuiNotebook* book = session->Frame()->GetNotebook();
    for (std::size_t i = 0; i < book->GetPageCount(); ++i) tabs.push_back(book->GetPageText(i));
    return tabs;
  }

  // Matches a whole output line exactly, not a substring.
  bool HasLine(const std::u16string& line) const {
    const Lines lines = OutputLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // Looks up a ribbon page by its tag; nullptr when the page is absent.
  wxRibbonPage* Category(int tag) const { return CRibbonBuilder::FindCategory(session->Frame()->Ribbon(), tag); }
  wxRibbonPage* ActiveCategory() const {
    wxRibbonBar* ribbon = session->Frame()->Ribbon();
    return ribbon->GetPage(ribbon->GetActivePage());
  }

  fs::path folder;
};

TEST_F(DocumentsTest, SampleDeviceOpensAndCloses) {
  StartWithDevice();
  CMainFrame* frame = session->Frame();
  // The device opens as a single tab, its properties fill the pane, and the device category
  // becomes the active ribbon page.
  EXPECT_EQ(Tabs(), std::vector<wxString>{"DUT/BUFFER: 24C02"});
  EXPECT_TRUE(HasLine(u"Opening the device: " + SampleDevice(u"24C02.dev")));
  EXPECT_FALSE(Host().PropertiesPane().Groups().empty());
  EXPECT_NE(frame->PropertiesPane()->ItemRow(0, 0), nullptr);
  ASSERT_NE(Category(CRibbonLayout::kDeviceTag), nullptr);
  EXPECT_EQ(ActiveCategory(), Category(CRibbonLayout::kDeviceTag));
  EXPECT_TRUE(frame->Flags().m_bDeviceLoaded);
  EXPECT_TRUE(HasLine(u"Succesfully load the handler TWINLINE."));

  // The user closes the device's window.
  frame->GetActiveChild()->Close();
  // Pump(200) lets the queued close events run before the state is checked.
  Pump(200);
  EXPECT_EQ(Host().CurrentDevice(), nullptr);
  EXPECT_TRUE(Tabs().empty());
  EXPECT_TRUE(HasLine(u"Closing the device: " + SampleDevice(u"24C02.dev")));
  EXPECT_TRUE(Host().PropertiesPane().Groups().empty());
  EXPECT_EQ(frame->PropertiesPane()->GroupRow(0), nullptr);
  EXPECT_FALSE(frame->Flags().m_bDeviceLoaded);
  EXPECT_EQ(frame->CaptionBar()->GetText(), "Please open a device file");
  // The device category is waited for rather than checked once, because it disappears only after
  // further events. The home category is then active.
  EXPECT_TRUE(PumpUntil([&] { return Category(CRibbonLayout::kDeviceTag) == nullptr; }));
  EXPECT_EQ(ActiveCategory(), Category(CRibbonLayout::kHomeTag));
}

TEST_F(DocumentsTest, DeviceFunctionCommandsRunThroughTheRegistry) {
  StartWithDevice();
  CBuffer& dut = Host().DutBuffer();
  // Every byte is set to 0x5A first, so a different byte 0 after Read shows the chip's data
  // arrived.
  for (std::uint32_t i = 0; i < dut.Size(); ++i) dut.Write(i, 0x5A);
  // Read (the first function of the first bound handler) fills the buffer
  // from the chip in the simulated socket.
  session->RunCommand(32000);
  EXPECT_TRUE(answers.messages.empty());
  EXPECT_NE(dut.Read(0), 0x5Au);
  // An id past the bound handlers' functions is an improper argument.
  session->RunCommand(32000 + 32 * 5);
  EXPECT_EQ(answers.MessageTexts(), Lines{CAppSession::kImproperArgument});
}

TEST_F(DocumentsTest, FailedDeviceOpenLeavesNoWindow) {
  StartWithDevice();
  // The description lacks PinCount, and the message names that property.
  prompt.answers.push_back(File("broken.dev", "Manufacturer = X\nName = Y\n"));
  session->RunCommand(cmd::kOpenDevice);
  Pump(100);
  ASSERT_EQ(prompt.requests.size(), 1u);
  // The open dialog starts in the program folder's Devices subfolder.
  EXPECT_EQ(prompt.requests[0].folder, Host().ProgramFolder() + u"Devices");
  EXPECT_EQ(answers.MessageTexts(), Lines{u"Incorrect device description.\nMissing property 'PinCount'"});
  // The open closed the first device; the failed one left no window either.
  EXPECT_TRUE(Tabs().empty());
  EXPECT_EQ(Host().CurrentDevice(), nullptr);
  EXPECT_EQ(session->FirstDocument(CDocument::Type::Device), nullptr);
}

TEST_F(DocumentsTest, PatternsReplaceEachOtherAndFollowTheFlag) {
  StartWithDevice();
  CMainFrame* frame = session->Frame();
  std::string hex = ":0400000001020304F2\n:00000001FF\n";
  prompt.answers.push_back(File("first.hex", hex));
  session->RunCommand(cmd::kOpenHex);
  ASSERT_EQ(prompt.requests.size(), 1u);
  EXPECT_EQ(prompt.requests[0].folder, Host().ProgramFolder() + u"Patterns");
  EXPECT_EQ(prompt.requests[0].filters[0].text, u"Hex Files (*.hex)");
  EXPECT_TRUE(frame->Flags().m_bPatternOpen);
  // The pattern opens next to the device's tab, and the flag follows it.
  EXPECT_EQ(Tabs(), (std::vector<wxString>{"DUT/BUFFER: 24C02", "first.hex"}));
  EXPECT_EQ(Host().PatternBuffer().Read(2), 3u);

  // The bin file has 100 bytes: address 99 holds 0x11 and address 100 reads 0, past the file's
  // data.
  prompt.answers.push_back(File("second.bin", std::string(100, '\x11')));
  session->RunCommand(cmd::kOpenBin);
  Pump(100);
  EXPECT_TRUE(HasLine(u"Closing the pattern: first.hex"));
  EXPECT_EQ(Tabs(), (std::vector<wxString>{"DUT/BUFFER: 24C02", "second.bin"}));
  EXPECT_EQ(session->FirstDocument(CDocument::Type::HexPattern), nullptr);
  EXPECT_EQ(Host().PatternBuffer().Read(99), 0x11u);
  EXPECT_EQ(Host().PatternBuffer().Read(100), 0u);
  EXPECT_TRUE(frame->Flags().m_bPatternOpen);
  // The device stayed.
  EXPECT_NE(Host().CurrentDevice(), nullptr);

  // A cancelled prompt opens nothing and closes nothing.
  session->RunCommand(cmd::kOpenHex);
  // No answer is queued at this point, so the prompt comes back empty and the tab count stays two.
  EXPECT_EQ(Tabs().size(), 2u);

  // Selecting tab 1 makes the pattern's window the active child, so the close below hits it rather
  // than the device.
  frame->GetNotebook()->SetSelection(1);
  frame->GetActiveChild()->Close();
  Pump(100);
  EXPECT_TRUE(HasLine(u"Closing the pattern: second.bin"));
  EXPECT_FALSE(frame->Flags().m_bPatternOpen);
}

TEST_F(DocumentsTest, SaveCommandsWriteTheFirstPatternOfTheirKind) {
  StartWithDevice();
  // Nothing to save yet: the commands do nothing.
  session->RunCommand(cmd::kSaveHexAs);
  session->RunCommand(cmd::kSaveBin);
  EXPECT_TRUE(prompt.requests.empty());

  CBuffer& dut = Host().DutBuffer();
  // An address-dependent pattern, e.g. address 1 holds 1 ^ 0xA5 = 0xA4, so a shifted or partial
  // copy would show.
  for (std::uint32_t i = 0; i < dut.Size(); ++i) dut.Write(i, i ^ 0xA5);
  const fs::path saved = folder / "dut";
  prompt.answers.push_back(calvex::FromUtf8(saved.string()));
  session->RunCommand(cmd::kSaveDutAsHex);
  ASSERT_EQ(prompt.requests.size(), 1u);
  EXPECT_TRUE(prompt.requests[0].save);
  // The save prompt suggests Pattern1.hex.
  EXPECT_EQ(prompt.requests[0].fileName, u"Pattern1.hex");
  // The typed name took the type's extension; the pattern equals the buffer.
  ASSERT_TRUE(fs::exists(folder / "dut.hex"));
  EXPECT_TRUE(HasLine(u"Saving the hex file: " + calvex::FromUtf8((folder / "dut.hex").string())));
  for (std::uint32_t i = 0; i < dut.Size(); ++i) ASSERT_EQ(Host().PatternBuffer().Read(i), i ^ 0xA5) << i;
  EXPECT_EQ(Tabs().back(), "dut.hex");

  // Save under its own name writes the same file again, without asking.
  Host().PatternBuffer().Write(0, 0x77);
  // The request count stays 1: the file already has a name, so no prompt is shown.
  session->RunCommand(cmd::kSaveHex);
  EXPECT_EQ(prompt.requests.size(), 1u);
  // An empty reread.hex is created to queue its path, then overwritten with the saved file.
  // Opening it shows whether the 0x77 edit reached the disk.
  prompt.answers.push_back(File("reread.hex", ""));
  fs::copy_file(folder / "dut.hex", folder / "reread.hex", fs::copy_options::overwrite_existing);
  session->RunCommand(cmd::kOpenHex);
  EXPECT_EQ(Host().PatternBuffer().Read(0), 0x77u);
  EXPECT_EQ(Host().PatternBuffer().Read(1), 1u ^ 0xA5);
}

TEST_F(DocumentsTest, BufferCommandsReachTheBuffers) {
  StartWithDevice();
  // After erasing, every byte of the DUT buffer is 0xFF.
  session->RunCommand(cmd::kEraseDut);
  EXPECT_TRUE(HasLine(bufferops::kEraseDutLog));
  EXPECT_EQ(Host().DutBuffer().Read(255), 0xFFu);
  session->RunCommand(cmd::kDutChecksum);
  // The checksum is the byte sum: 256 x 0xFF = 0xFF00.
  EXPECT_TRUE(HasLine(u"DUT buffer checksum on <256> bytes is: 0x00FF00"));
  prompt.answers.push_back(File("p.bin", std::string(256, '\x01')));
  session->RunCommand(cmd::kOpenBin);
  // The DUT buffer takes the 0x01 bytes of p.bin from the pattern buffer.
  session->RunCommand(cmd::kCopyFromPattern);
  EXPECT_EQ(Host().DutBuffer().Read(7), 1u);
  session->RunCommand(cmd::kErasePattern);
  session->RunCommand(cmd::kPatternChecksum);
  // The erased pattern sums to the same 256 x 0xFF = 0xFF00, while the DUT buffer still holds the
  // copied 0x01 bytes.
  EXPECT_TRUE(HasLine(u"Hex file checksum on <256> bytes is: 0x00FF00"));
  session->RunCommand(cmd::kCopyToPattern);
  EXPECT_EQ(Host().PatternBuffer().Read(7), 1u);
}

TEST_F(DocumentsTest, NewWindowShowsTheSamePatternTwice) {
  StartWithDevice();
  CMainFrame* frame = session->Frame();
  prompt.answers.push_back(File("twice.hex", ":0100000042BD\n:00000001FF\n"));
  session->RunCommand(cmd::kOpenHex);
  session->RunCommand(cmd::kNewWindow);
  Pump(100);
  EXPECT_EQ(Tabs(), (std::vector<wxString>{"DUT/BUFFER: 24C02", "twice.hex", "twice.hex"}));
  wxDocument* pattern = session->FirstDocument(CDocument::Type::HexPattern);
  ASSERT_NE(pattern, nullptr);
  // Both hex tabs are views of one document.
  EXPECT_EQ(pattern->GetViews().GetCount(), 2u);
  // Closing one window keeps the document; closing the last closes it.
  frame->GetActiveChild()->Close();
  Pump(100);
  EXPECT_EQ(session->FirstDocument(CDocument::Type::HexPattern), pattern);
  EXPECT_TRUE(frame->Flags().m_bPatternOpen);
  EXPECT_FALSE(HasLine(u"Closing the pattern: twice.hex"));
  // After the first close, tab 1 holds the remaining pattern view.
  frame->GetNotebook()->SetSelection(1);
  frame->GetActiveChild()->Close();
  Pump(100);
  EXPECT_EQ(session->FirstDocument(CDocument::Type::HexPattern), nullptr);
  EXPECT_TRUE(HasLine(u"Closing the pattern: twice.hex"));
  EXPECT_FALSE(frame->Flags().m_bPatternOpen);
}

TEST_F(DocumentsTest, ShutdownClosesEverythingAndTheNextStartReopensIt) {
  StartWithDevice();
  const std::u16string hex = File("kept.hex", ":0100000042BD\n:00000001FF\n");
  prompt.answers.push_back(hex);
  session->RunCommand(cmd::kOpenHex);
  // Closing the frame closes every document and detaches the user interface from the host.
  CloseFrame();
  EXPECT_EQ(Host().CurrentDevice(), nullptr);
  EXPECT_TRUE(Host().Documents().empty());
  EXPECT_EQ(Host().Ui(), nullptr);

  // A plain start reopens both, device first, and asks for nothing.
  prompt = ScriptedPrompt();
  // Start is called without arguments, yet the device and the pattern come back in that order and
  // the pattern holds its data.
  ASSERT_EQ(Start({}), CStartup::Result::Started);
  EXPECT_TRUE(prompt.requests.empty());
  EXPECT_EQ(Tabs(), (std::vector<wxString>{"DUT/BUFFER: 24C02", "kept.hex"}));
  EXPECT_EQ(Host().PatternBuffer().Read(0), 0x42u);
}

TEST_F(DocumentsTest, AboutBoxTexts) {
  StartWithDevice();
  // The box is built twice, and the second one must show the same texts as the first.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    CAboutDlg about(session->Frame());
    EXPECT_EQ(about.GetTitle(), "About Calvex");
    auto* version = dynamic_cast<wxStaticText*>(about.FindWindow(CAboutDlg::kVersionId));
    auto* firmware = dynamic_cast<wxStaticText*>(about.FindWindow(CAboutDlg::kFirmwareId));
    ASSERT_NE(version, nullptr);
    ASSERT_NE(firmware, nullptr);
    EXPECT_EQ(version->GetLabelText(), "Version: 3.2.8 - Build 17791");
    EXPECT_EQ(firmware->GetLabelText(), "Firmware: 5.079");
    // Enter and Escape both end the box through its OK button.
    EXPECT_NE(about.FindWindow(wxID_OK), nullptr);
    // The affirmative id is OK, and there is no Cancel button.
    EXPECT_EQ(about.GetAffirmativeId(), wxID_OK);
    EXPECT_EQ(about.FindWindow(wxID_CANCEL), nullptr);
  }
}

// The pane's clipboard is a recording one: the X clipboard is shared with
// whatever else runs on the display.
TEST_F(DocumentsTest, OutputPaneCopiesStartUpLinesToTheClipboard) {
  StartWithDevice();
  COutputList* list = session->Frame()->OutputPane()->List();
  // A recording clipboard is used rather than the display's clipboard.
  FakeClipboard clipboard(FakeClipboard::Step::None);
  list->SetClipboard(&clipboard);
  wxCommandEvent copy(wxEVT_MENU, COutputList::kCopyId);
  copy.SetEventObject(list);
  list->GetEventHandler()->ProcessEvent(copy);
  // The list is detached from the clipboard before the local clipboard goes out of scope.
  list->SetClipboard(nullptr);
  std::u16string expected;
  // Every line, the last one included, is followed by CR LF.
  for (const std::u16string& line : OutputLines()) expected += line + u"\r\n";
  EXPECT_EQ(clipboard.text, expected);
  EXPECT_NE(expected.find(u"Initializing the USB\r\n"), std::u16string::npos);
  EXPECT_NE(expected.find(u"Opening the device: "), std::u16string::npos);
  EXPECT_TRUE(answers.messages.empty());
}

TEST_F(DocumentsTest, PanesToggle) {
  StartWithDevice();
  CMainFrame* frame = session->Frame();
  // Both panes start shown, and each toggle flips only the pane named by its command.
  for (const int command : {CRibbonLayout::kOutputCommand, CRibbonLayout::kPropertiesCommand}) {
    SCOPED_TRACE(command);
    const bool shown = frame->IsPaneShown(command);
    EXPECT_TRUE(shown);
    frame->TogglePane(command);
    EXPECT_EQ(frame->IsPaneShown(command), !shown);
    frame->TogglePane(command);
    EXPECT_EQ(frame->IsPaneShown(command), shown);
  }
}

}  // namespace

namespace {

// The main window with a sample device open, as a PNG: CALVEX_SCREENSHOT
// names the file (a temporary one otherwise). The window must have drawn
// something: an image of one colour is a blank window.
TEST_F(DocumentsTest, MainWindowScreenshot) {
  StartWithDevice();
  CMainFrame* frame = session->Frame();
  // A fixed size, pumped long enough for layout and painting, gives a full picture.
  frame->SetSize(1200, 800);
  Pump(300);
  const char* wanted = std::getenv("CALVEX_SCREENSHOT");
  const fs::path path = wanted ? fs::path(wanted) : folder / "main.png";
  ASSERT_TRUE(SaveScreenshot(frame, path.string()));
  wxImage image(path.string(), wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(image.IsOk());
  // The saved image covers the frame's client area, not its outer size.
  EXPECT_EQ(image.GetSize(), frame->GetClientSize());
  std::set<std::uint32_t> colours;
  // Samples every seventh pixel in both directions and packs each as 0xRRGGBB. More than 8
  // distinct colours counts as a drawn window.
  for (int y = 0; y < image.GetHeight(); y += 7) {
    for (int x = 0; x < image.GetWidth(); x += 7) {
      colours.insert(std::uint32_t{image.GetRed(x, y)} << 16 | std::uint32_t{image.GetGreen(x, y)} << 8 |
                     image.GetBlue(x, y));
    }
  }
  EXPECT_GT(colours.size(), 8u);
}

}  // namespace
