// Start-up's order and its ends, with the window steps recorded and the box
// simulated; the document types, the prompts and the saved documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "RecordingUser.h"
#include "ScriptedPrompt.h"
#include "app/documents/DocumentType.h"
#include "app/documents/OpenPrompt.h"
#include "app/documents/Workspace.h"
#include "app/ports/MemorySettings.h"
#include "app/startup/FolderSettings.h"
#include "app/startup/Startup.h"
#include "app/text/Format.h"
#include "box/UsbLink.h"
#include "boxsim/SimDriver.h"
#include "device/DeviceDocument.h"

namespace {

using Steps = std::vector<std::string>;

// Short names used in the recorded steps; "?" appears only for a value outside the three
// enumerators.
std::string TypeName(CDocument::Type type) {
  switch (type) {
    case CDocument::Type::Device: return "device";
    case CDocument::Type::HexPattern: return "hex";
    case CDocument::Type::BinPattern: return "bin";
  }
  return "?";
}

// Stands in for the window steps. Each call appends its step name, and the public fields decide
// what registering, framing and opening return.
class RecordingSteps : public CStartupSteps {
 public:
  bool RegisterDocumentTypes() override {
    steps.push_back("register");
    return registers;
  }
  bool CreateMainFrame() override {
    steps.push_back("frame");
    return framed;
  }
  // A path missing from openResults opens successfully; only a path mapped to false fails.
  bool OpenDocument(CDocument::Type type, const std::u16string& path) override {
    steps.push_back("open " + TypeName(type) + " " + calvex::ToUtf8(path));
    const auto it = openResults.find(path);
    return it == openResults.end() || it->second;
  }
  // Prompting only records the step; it opens nothing.
  void PromptAndOpen(CDocument::Type type) override { steps.push_back("prompt " + TypeName(type)); }
  void ShowMainWindow() override {
    steps.push_back("show");
    // The caption is set after the window shows.
    captionsBeforeShow = captions ? captions->size() : 0;
  }

  Steps steps;
  bool registers = true;
  bool framed = true;
  std::map<std::u16string, bool> openResults;
  // Points at the user's caption list so ShowMainWindow can count the captions set so far; null
  // counts as none.
  const std::vector<std::u16string>* captions = nullptr;
  std::size_t captionsBeforeShow = 0;
};

// A bad setting fails the test through EXPECT, but still yields a driver built from whatever Parse
// filled in.
std::unique_ptr<CUsbDriver> SimBox(const std::string& config) {
  CSimConfig settings;
  std::string error;
  EXPECT_TRUE(CSimConfig::Parse(config, settings, error)) << error;
  return std::make_unique<SimDriver>(settings);
}

class StartupTest : public ::testing::Test {
 protected:
  // Host would otherwise keep pointing at this fixture's link and settings, which are destroyed
  // with the fixture.
  ~StartupTest() override {
    Host().SetLink(nullptr);
    Host().AttachSettings(nullptr);
  }

  CStartup::Result Run(const std::vector<std::string>& args, const std::string& box = "fw=5.079") {
    // The case loop replaces steps with a fresh RecordingSteps, which sets captions back to null,
    // so it is set again on every run.
    steps.captions = &user.captions;
    CStartupOptions options;
    EXPECT_TRUE(options.Parse(args)) << options.Error();
    // Pauses are recorded in pauses instead of being waited out, so a test can check which pauses
    // start-up asked for.
    CStartup startup(
        settings, steps, [this](int ms) { pauses.push_back(ms); }, calvex::FromUtf8(CALVEX_FIXTURES "/firmware/"));
    return startup.Run(options, SimBox(box));
  }

  HostFixture host;
  RecordingUser& user = host.user;
  CMemorySettings settings;
  RecordingSteps steps;
  std::vector<int> pauses;
};

TEST_F(StartupTest, StepsInOrderAndTheirEnds) {
  using R = CStartup::Result;
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string box;
    std::vector<std::u16string> saved;
    std::map<std::u16string, bool> opens;
    std::vector<MsgAnswer> answers;
    bool registers, framed;
    R result;
    Steps steps;
  };
  // The expected steps keep one order: register, frame, then opening or prompting, with show last.
  // The exception is a refused command-line pattern, which shows the window before prompting for a
  // device. A failed command-line device open, a box check ended by abort, restart or a flash that
  // does not verify, and a failed register or frame all stop before show.
  const Case cases[] = {
      {"device on the command line",
       {"/d/24C02.dev"},
       "fw=5.079",
       {},
       {},
       {},
       true,
       true,
       R::Started,
       {"register", "frame", "open device /d/24C02.dev", "show"}},
      {"hex pattern on the command line: no device prompt",
       {"--box=ignored", "/p/a.HEX"},
       "fw=5.079",
       {},
       {},
       {},
       true,
       true,
       R::Started,
       {"register", "frame", "open hex /p/a.HEX", "show"}},
      {"unknown extension goes to the device type",
       {"/n/notes.txt"},
       "fw=5.079",
       {},
       {},
       {},
       true,
       true,
       R::Started,
       {"register", "frame", "open device /n/notes.txt", "show"}},
      {"failed device open on the command line ends start-up",
       {"/d/bad.dev"},
       "fw=5.079",
       {},
       {{u"/d/bad.dev", false}},
       {},
       true,
       true,
       R::OpenFailed,
       {"register", "frame", "open device /d/bad.dev"}},
      {"refused pattern on the command line shows the window, then prompts for a device",
       {"/p/b.bin"},
       "fw=5.079",
       {},
       {{u"/p/b.bin", false}},
       {},
       true,
       true,
       R::Started,
       {"register", "frame", "open bin /p/b.bin", "show", "prompt device"}},
      {"plain start without saved documents prompts for a device",
       {},
       "fw=5.079",
       {},
       {},
       {},
       true,
       true,
       R::Started,
       {"register", "frame", "prompt device", "show"}},
      {"plain start reopens the saved documents",
       {},
       "fw=5.079",
       {u"/d/x.dev", u"/p/y.hex"},
       {},
       {},
       true,
       true,
       R::Started,
       {"register", "frame", "open device /d/x.dev", "open hex /p/y.hex", "show"}},
      {"one saved document reopening is enough",
       {},
       "fw=5.079",
       {u"/d/gone.dev", u"/p/y.bin"},
       {{u"/d/gone.dev", false}},
       {},
       true,
       true,
       R::Started,
       {"register", "frame", "open device /d/gone.dev", "open bin /p/y.bin", "show"}},
      {"nothing reopening prompts",
       {},
       "fw=5.079",
       {u"/d/gone.dev"},
       {{u"/d/gone.dev", false}},
       {},
       true,
       true,
       R::Started,
       {"register", "frame", "open device /d/gone.dev", "prompt device", "show"}},
      {"abort on a box that does not answer",
       {"/d/24C02.dev"},
       "silent",
       {},
       {},
       {MsgAnswer::Abort},
       true,
       true,
       R::BoxCheckEnded,
       {"register", "frame"}},
      {"ignore on a box that does not answer",
       {"/d/24C02.dev"},
       "silent",
       {},
       {},
       {MsgAnswer::Ignore},
       true,
       true,
       R::Started,
       {"register", "frame", "open device /d/24C02.dev", "show"}},
      {"no box at all",
       {},
       "no-box",
       {},
       {},
       {},
       true,
       true,
       R::Started,
       {"register", "frame", "prompt device", "show"}},
      {"update, then restart",
       {"/d/24C02.dev"},
       "fw=5.078",
       {},
       {},
       {MsgAnswer::Yes, MsgAnswer::Yes},
       true,
       true,
       R::BoxCheckEnded,
       {"register", "frame"}},
      {"update, restart later",
       {"/d/24C02.dev"},
       "fw=5.078",
       {},
       {},
       {MsgAnswer::Yes, MsgAnswer::No},
       true,
       true,
       R::Started,
       {"register", "frame", "open device /d/24C02.dev", "show"}},
      {"update that does not verify",
       {"/d/24C02.dev"},
       "fw=5.078,stuck=0x1960",
       {},
       {},
       {MsgAnswer::Yes},
       true,
       true,
       R::BoxCheckEnded,
       {"register", "frame"}},
      {"document types fail", {"/d/24C02.dev"}, "fw=5.079", {}, {}, {}, false, true, R::NoDocumentTypes, {"register"}},
      {"main frame fails",
       {"/d/24C02.dev"},
       "fw=5.079",
       {},
       {},
       {},
       true,
       false,
       R::NoMainFrame,
       {"register", "frame"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Settings, steps and user live in the fixture across rows, so each is rebuilt before every
    // case.
    settings = CMemorySettings();
    if (!c.saved.empty()) CWorkspace::Save(settings, c.saved);
    steps = RecordingSteps();
    steps.registers = c.registers;
    steps.framed = c.framed;
    steps.openResults = c.opens;
    // user is a reference to host.user, so this resets the host's own recorder.
    user = RecordingUser();
    // Answers are used in order by the questions the box check raises. For fw=5.078 the first Yes
    // takes the update and the second answer decides whether to restart.
    user.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(Run(c.args, c.box), c.result);
    EXPECT_EQ(steps.steps, c.steps);
    const bool started = c.result == R::Started;
    // A started run ends with the insert caption as its last caption; no other result may have set
    // it.
    ASSERT_EQ(!user.captions.empty() && user.captions.back() == CDeviceDocument::kInsertCaption, started);
    if (started) {
      // Exactly one caption, the last, was set after the window was shown.
      EXPECT_EQ(steps.captionsBeforeShow, user.captions.size() - 1);
    }
  }
}

// The relative path is made absolute against the current folder and normalised: "sub/../p.hex"
// becomes <current folder>/p.hex. The third step is the open that follows register and frame.
TEST_F(StartupTest, RelativeFileOpensByItsFullPath) {
  ASSERT_EQ(Run({"sub/../p.hex"}), CStartup::Result::Started);
  ASSERT_GE(steps.steps.size(), 3u);
  EXPECT_EQ(steps.steps[2], "open hex " + (std::filesystem::current_path() / "p.hex").string());
}

// Loading 24C02 reshapes the buffer: 1000 16-bit words become 256 8-bit words, and the word at 3
// reads 0. A Handlers value of kNotSet is replaced by its default and a missing Patterns value is
// written, while the Devices value is left as given. The box check pauses exactly once, for
// discovery.
TEST_F(StartupTest, BufferAndSettingsBeforeTheWindows) {
  CBuffer& dut = Host().DutBuffer();
  dut.Resize(1000);
  dut.SetWordSize(16);
  dut.Write(3, 0x1234);
  settings.Write(folders::kSection, folders::kDevicesKey, u"MyDevices");
  settings.Write(folders::kSection, folders::kHandlersKey, folders::kNotSet);
  EXPECT_EQ(Run({"/d/24C02.dev"}), CStartup::Result::Started);
  EXPECT_EQ(dut.Size(), 256u);
  EXPECT_EQ(dut.WordSize(), 8);
  EXPECT_EQ(dut.Read(3), 0u);
  EXPECT_EQ(pauses, std::vector<int>{CBoxCheck::kDiscoveryPauseMs});
  EXPECT_EQ(settings.Read(folders::kSection, folders::kHandlersKey, u""), u"Handlers");
  EXPECT_EQ(settings.Read(folders::kSection, folders::kPatternsKey, u""), u"Patterns");
  EXPECT_EQ(Host().Settings(), &settings);
  ASSERT_NE(Host().Hardware(), nullptr);
  ASSERT_FALSE(user.lines.empty());
  EXPECT_EQ(user.lines.front(), CBoxCheck::kInitializing);
}

// One file and --box= are accepted in either order, and a lone dash counts as a file name. An
// unknown option is refused. With two files Parse fails but keeps the first.
TEST(StartupOptions, CommandLines) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool ok;
    std::string box;
    std::optional<std::u16string> file;
  };
  const Case cases[] = {
      {"nothing", {}, true, "", std::nullopt},
      {"box and file", {"--box=sim:chip=24C02", "a b.dev"}, true, "sim:chip=24C02", u"a b.dev"},
      {"file first", {"x.hex", "--box=usb"}, true, "usb", u"x.hex"},
      {"unknown option", {"--frobnicate"}, false, "", std::nullopt},
      {"two files", {"a.dev", "b.dev"}, false, "", u"a.dev"},
      {"a lone dash is a file name", {"-"}, true, "", u"-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CStartupOptions options;
    EXPECT_EQ(options.Parse(c.args), c.ok);
    EXPECT_EQ(options.Box(), c.box);
    EXPECT_EQ(options.File(), c.file);
    EXPECT_EQ(options.Error().empty(), c.ok);
  }
}

// ForPath decides by the extension of the last path component and ignores case. "/a.hex/b" has its
// dot only in a folder name, and "hex" has no dot at all, so both fall back to Device, as does the
// empty path.
TEST(DocumentTypes, StringsFieldsAndPaths) {
  const auto all = CDocumentType::All();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].Type(), CDocument::Type::Device);
  EXPECT_EQ(all[1].Type(), CDocument::Type::HexPattern);
  EXPECT_EQ(all[2].Type(), CDocument::Type::BinPattern);
  EXPECT_EQ(all[0].Resource(), 130);
  EXPECT_EQ(all[1].Resource(), 133);
  EXPECT_EQ(all[2].Resource(), 134);
  const CDocumentType& device = CDocumentType::Of(CDocument::Type::Device);
  EXPECT_EQ(device.FieldText(CDocumentType::WindowTitle), u"");
  EXPECT_EQ(device.FieldText(CDocumentType::DocName), u"Calvex");
  EXPECT_EQ(device.FieldText(CDocumentType::FilterName), u"Calvex Files (*.dev)");
  EXPECT_EQ(device.FieldText(CDocumentType::Extension), u".dev");
  EXPECT_EQ(device.FieldText(CDocumentType::RegTypeName), u"Calvex.Document");
  EXPECT_EQ(device.FilePattern(), u"*.dev");
  EXPECT_EQ(CDocumentType::Of(CDocument::Type::BinPattern).FieldText(CDocumentType::NewFileName), u"Bin");
  struct Case {
    const char16_t* path;
    CDocument::Type type;
  };
  const Case cases[] = {
      {u"/a/b.dev", CDocument::Type::Device},  {u"/a/b.Hex", CDocument::Type::HexPattern},
      {u"b.BIN", CDocument::Type::BinPattern}, {u"/a.hex/b", CDocument::Type::Device},
      {u"hex", CDocument::Type::Device},       {u"", CDocument::Type::Device},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(calvex::ToUtf8(c.path));
    EXPECT_EQ(CDocumentType::ForPath(c.path).Type(), c.type);
  }
}

TEST(OpenPrompt, FoldersFiltersAndTheCurrentFolder) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "calvex-open-prompt";
  std::filesystem::create_directories(root / "Devices");
  std::filesystem::create_directories(root / "Patterns");
  // The trailing slash lets a folder setting be appended directly, giving root/Devices.
  const std::u16string program = calvex::FromUtf8(root.string() + "/");
  const std::string before = std::filesystem::current_path().string();
  struct Case {
    const char* name;
    CDocument::Type type;
    std::u16string devices, patterns;
    std::u16string folder;
    std::u16string filter;
  };
  // Device prompts open in the devices folder and both pattern types in the patterns folder. Every
  // request lists the type's own filter first and All Files second.
  const Case cases[] = {
      {"device", CDocument::Type::Device, u"Devices", u"Patterns", program + u"Devices", u"Calvex Files (*.dev)"},
      {"hex", CDocument::Type::HexPattern, u"Devices", u"Patterns", program + u"Patterns", u"Hex Files (*.hex)"},
      {"bin", CDocument::Type::BinPattern, u"Devices", u"Patterns", program + u"Patterns", u"Bin Files (*.bin)"},
      // An absolute setting is appended all the same and leads nowhere: the
      // dialog stays in its own folder.
      {"absolute setting", CDocument::Type::Device, u"/etc", u"Patterns", u"", u"Calvex Files (*.dev)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPrompt prompt;
    prompt.answers.push_back(u"/chosen.dev");
    const COpenPrompt open(prompt, program, c.devices, c.patterns);
    EXPECT_EQ(open.AskOpen(c.type), u"/chosen.dev");
    ASSERT_EQ(prompt.requests.size(), 1u);
    const CFilePrompt::Request& r = prompt.requests[0];
    EXPECT_FALSE(r.save);
    EXPECT_EQ(r.title, u"Open");
    EXPECT_EQ(r.folder, c.folder);
    ASSERT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filters[0].text, c.filter);
    EXPECT_EQ(r.filters[1].text, u"All Files (*.*)");
    // While the dialog runs, the process's current folder is the dialog's folder. Afterwards it is
    // back to what it was before.
    if (!c.folder.empty()) {
      EXPECT_EQ(calvex::FromUtf8(prompt.cwdDuringDialog), c.folder);
    }
    EXPECT_EQ(std::filesystem::current_path().string(), before);
  }
  std::filesystem::remove_all(root);
}

// AskSave adds the type's extension only when the last path component has no dot. A cancel passes
// through as nullopt. The suggested file name is offered unchanged.
TEST(OpenPrompt, SaveNamesTakeTheTypesExtension) {
  struct Case {
    const char* name;
    std::optional<std::u16string> typed;
    std::optional<std::u16string> saved;
  };
  const Case cases[] = {
      {"plain name", u"/tmp/out", u"/tmp/out.hex"},
      {"own extension kept", u"/tmp/out.txt", u"/tmp/out.txt"},
      {"dot in a folder only", u"/tmp/a.b/out", u"/tmp/a.b/out.hex"},
      {"cancelled", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPrompt prompt;
    prompt.answers.push_back(c.typed);
    const COpenPrompt open(prompt, u"/p/", u"D", u"P");
    EXPECT_EQ(open.AskSave(CDocument::Type::HexPattern, u"Pattern1"), c.saved);
    ASSERT_EQ(prompt.requests.size(), 1u);
    EXPECT_TRUE(prompt.requests[0].save);
    EXPECT_EQ(prompt.requests[0].fileName, u"Pattern1");
  }
}

// Each Save replaces the whole list rather than adding to it, and saving an empty list makes Load
// return nothing.
TEST(Workspace, SavedDocumentsComeBackInOrder) {
  CMemorySettings store;
  EXPECT_TRUE(CWorkspace::Load(store).empty());
  CWorkspace::Save(store, {u"/a.dev", u"/b c.hex"});
  EXPECT_EQ(CWorkspace::Load(store), (std::vector<std::u16string>{u"/a.dev", u"/b c.hex"}));
  CWorkspace::Save(store, {u"/only.dev"});
  EXPECT_EQ(CWorkspace::Load(store), std::vector<std::u16string>{u"/only.dev"});
  CWorkspace::Save(store, {});
  EXPECT_TRUE(CWorkspace::Load(store).empty());
  // A count nobody wrote is not trusted beyond the limit.
  store.Write(CWorkspace::kSection, CWorkspace::kCountKey, u"2000000000");
  EXPECT_LE(CWorkspace::Load(store).size(), static_cast<std::size_t>(CWorkspace::kMaxDocuments));
}

}  // namespace
