// Loading and unloading handler plug-ins, and what a misbehaving plug-in
// cannot do to the host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PluginFixture.h"
#include "app/host/HandlerLoader.h"

using calvex::Format;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Adds nothing to PluginTest. Host(), settings, scratch, WriteDevice, Lines(), Messages() and
// Logged() all come from that fixture.
class HandlerLoadingTest : public PluginTest {};

// Pins the bounds of a plain name: 64 letters pass and 65 fail, and an empty name fails. A
// separator, a dot, a blank or a non-ASCII letter each makes the name fail.
TEST_F(HandlerLoadingTest, PlainNames) {
  struct Case {
    const char* name;
    std::u16string text;
    bool plain;
  };
  const Case cases[] = {
      {"letters digits and marks", u"Ab_9-x", true},
      {"64 characters", std::u16string(64, u'a'), true},
      {"65 characters", std::u16string(65, u'a'), false},
      {"empty", u"", false},
      {"parent folder", u"../x", false},
      {"absolute", u"/tmp/x", false},
      {"subfolder", u"a/b", false},
      {"dot", u"x.so", false},
      {"blank", u"a b", false},
      {"non-ASCII letter", u"\u00e9", false},
  };
  // SCOPED_TRACE tags any failure with the case name, so the single loop still reports which row
  // broke.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CHandlerLoader::IsPlainName(c.text), c.plain);
  }
}

// The folder is resolved again on every call. An override wins, then the settings value, then
// "Handlers" once no settings are attached. Each result ends in a slash.
TEST_F(HandlerLoadingTest, FolderComesFromTheSettingOrTheOverride) {
  EXPECT_EQ(Host().Loader().HandlersFolder(), Host().ProgramFolder() + u"TestHandlers/");
  settings.Write(folders::kSection, folders::kHandlersKey, u"Other");
  EXPECT_EQ(Host().Loader().HandlersFolder(), Host().ProgramFolder() + u"Other/");
  // With the settings detached, only the built-in default is left.
  Host().AttachSettings(nullptr);
  EXPECT_EQ(Host().Loader().HandlersFolder(), Host().ProgramFolder() + u"Handlers/");

  Host().Loader().OverrideFolder(calvex::FromUtf8(scratch.string()));
  EXPECT_EQ(Host().Loader().HandlersFolder(), calvex::FromUtf8(scratch.string()) + u"/");
  // Clearing the override with nullopt falls back to the default, because the settings are still
  // detached here.
  Host().Loader().OverrideFolder(std::nullopt);
  EXPECT_EQ(Host().Loader().HandlersFolder(), Host().ProgramFolder() + u"Handlers/");
}

// ProgramFolder ends in a slash, so the folder paths above are built by plain concatenation.
TEST_F(HandlerLoadingTest, ProgramFolderIsTheExecutablesFolder) {
  EXPECT_EQ(Host().ProgramFolder(), calvex::FromUtf8(CALVEX_BIN_DIR) + u"/");
}

TEST_F(HandlerLoadingTest, LoadRunsInitialisationAndUnloadItsExitCode) {
  EXPECT_TRUE(Host().Loader().Load(u"Alpha"));
  const CDeviceHandler* alpha = Host().Handlers().Find(u"alpha");
  ASSERT_NE(alpha, nullptr);
  std::vector<std::u16string> functions;
  for (std::size_t f = 0; f < alpha->Count(); ++f) functions.push_back(alpha->At(f).name);
  // Functions are listed in the order the plug-in registered them. At(5) and At(2) below depend on
  // that order.
  EXPECT_THAT(functions, ElementsAre(u"_Alpha_AfterDeviceLoad", u"_Alpha_BeforeDeviceUnload", u"Read", u"Write",
                                     u"Verify", u"Opens Shorts", u"Blank", u"SelfRemove"));
  EXPECT_EQ(alpha->At(5).image, CDeviceFunction::kPinTestImage);
  EXPECT_EQ(alpha->At(2).library, u"Alpha");

  Host().Loader().Unload(u"Alpha");
  // The plug-in's own exit line sits between the loader's two lines, so its exit code runs during
  // Unload.
  EXPECT_THAT(Lines(), ElementsAre(Format(CHandlerLoader::kLoadedLog, u"Alpha"), u"Alpha: unloaded",
                                   Format(CHandlerLoader::kUnloadedLog, u"Alpha")));
  EXPECT_EQ(Host().Loader().Loads(u"Alpha"), 0u);
}

// Loads are counted per name as given. Two spellings of one library make two entries, each with
// its own count.
TEST_F(HandlerLoadingTest, UnloadReleasesTheLoadHeldUnderThatName) {
  // Both names find alpha.so: one library, two entries that differ in case.
  ASSERT_TRUE(Host().Loader().Load(u"Alpha"));
  ASSERT_TRUE(Host().Loader().Load(u"ALPHA"));

  Host().Loader().Unload(u"ALPHA");
  EXPECT_EQ(Host().Loader().Loads(u"ALPHA"), 0u);
  EXPECT_EQ(Host().Loader().Loads(u"Alpha"), 1u);
  EXPECT_NE(Host().Handlers().Find(u"Alpha"), nullptr);

  Host().Loader().Unload(u"Alpha");
  EXPECT_EQ(Host().Loader().Loads(u"Alpha"), 0u);
  // The exit code logs only once the second name's load goes, which is when the library is last
  // released.
  EXPECT_TRUE(Logged(u"Alpha: unloaded"));
}

// An empty name is refused before anything is looked up: Load returns false, Unload does nothing,
// and neither one logs or shows a message.
TEST_F(HandlerLoadingTest, EmptyNameDoesNothing) {
  EXPECT_FALSE(Host().Loader().Load(u""));
  Host().Loader().Unload(u"");
  EXPECT_THAT(Lines(), IsEmpty());
  EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(HandlerLoadingTest, PluginLeftBehindIsRemovedWhenItsLastLoadGoes) {
  // Loaded twice, so one Unload is not enough to remove its code.
  ASSERT_TRUE(Host().Loader().Load(u"Leaver"));
  ASSERT_TRUE(Host().Loader().Load(u"Leaver"));
  const CDeviceFunction* late = Host().Handlers().FindFunction(u"RegisterLate");
  ASSERT_NE(late, nullptr);
  // RegisterLate makes the plug-in register a second handler, "Late", from inside one of its
  // functions, and returns 1.
  EXPECT_EQ(CDeviceHandlers::Invoke(*late), 1);
  ASSERT_NE(Host().Handlers().Find(u"Late"), nullptr);

  // Drops the count to 1. The library stays mapped, so both handlers still answer: LateHello
  // returns 8.
  Host().Loader().Unload(u"Leaver");
  ASSERT_NE(Host().Handlers().Find(u"Leaver"), nullptr);
  EXPECT_EQ(CDeviceHandlers::Invoke(*Host().Handlers().FindFunction(u"LateHello")), 8);

  // Its code is gone now: neither its own handler nor the one it registered
  // under another name may stay.
  Host().Loader().Unload(u"Leaver");
  // The last unload ran the exit code, and the registry ends up empty. Both Leaver's handler and
  // the "Late" handler it registered are dropped.
  EXPECT_TRUE(Logged(u"Leaver: unloaded"));
  EXPECT_EQ(Host().Handlers().Count(), 0u);
}

TEST_F(HandlerLoadingTest, PluginThatStaysInMemoryLosesItsHandlerAtUnload) {
  // This one is never really unloaded: its exit code runs only when the
  // process ends, and it then calls the API with a handle the host no longer
  // knows.
  ASSERT_TRUE(Host().Loader().Load(u"Unique"));
  // Unload removes the handler at once, even though the exit code never ran and so no unloaded
  // line appears.
  Host().Loader().Unload(u"Unique");
  EXPECT_FALSE(Logged(u"Unique: unloaded"));
  EXPECT_EQ(Host().Handlers().Find(u"Unique"), nullptr);
}

// Each crafted name would reach a real library if it were ever joined to a folder. "../x" points
// at x.so in the program folder, the absolute name at a copy in scratch, and "a/b" at b.so in a
// subfolder of the test handlers.
TEST_F(HandlerLoadingTest, CraftedNamesLoadNothingOutsideTheHandlersFolder) {
  const std::filesystem::path planted = std::filesystem::path(CALVEX_BIN_DIR) / "x.so";
  ASSERT_TRUE(std::filesystem::exists(planted));
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(CALVEX_TEST_HANDLERS) / "a" / "b.so"));
  const std::filesystem::path absolute = scratch / "x.so";
  std::filesystem::copy_file(planted, absolute);
  // The absolute name carries no ".so", matching how the names in the handler list are written.
  const std::string absoluteName = (scratch / "x").string();

  CDeviceDocument doc;
  // Opening still succeeds because Alpha binds. Bound() holds just that one handler.
  ASSERT_TRUE(doc.Open(WriteDevice("../x, " + absoluteName + ", a/b, Alpha")));
  EXPECT_FALSE(Logged(u"PLANTED CODE RAN"));
  EXPECT_EQ(Host().Handlers().Find(u"Planted"), nullptr);
  // Keeps only ERROR lines, so Alpha's own load and unload lines don't disturb the comparison
  // before and after Close.
  const auto errors = [this] {
    std::vector<std::u16string> lines;
    for (const std::u16string& line : Lines()) {
      if (line.starts_with(u"ERROR")) lines.push_back(line);
    }
    return lines;
  };
  const std::vector<std::u16string> invalid = errors();
  const std::u16string absolute16 = calvex::FromUtf8(absoluteName);
  // Each refused name gives one invalid-name log line and one no-handler message, in the order the
  // names appear in the list.
  EXPECT_THAT(invalid, ElementsAre(Format(CHandlerLoader::kInvalidNameLog, u"../x"),
                                   Format(CHandlerLoader::kInvalidNameLog, absolute16),
                                   Format(CHandlerLoader::kInvalidNameLog, u"a/b")));
  EXPECT_THAT(Messages(), ElementsAre(Format(CDeviceDocument::kNoHandlerMessage, u"../x"),
                                      Format(CDeviceDocument::kNoHandlerMessage, absolute16),
                                      Format(CDeviceDocument::kNoHandlerMessage, u"a/b")));
  EXPECT_EQ(doc.Bound().size(), 1u);
  EXPECT_TRUE(doc.Close());
  EXPECT_FALSE(Logged(u"PLANTED CODE RAN"));
  // The refused names were never loaded, so closing has nothing to say of them.
  EXPECT_EQ(errors(), invalid);
  // Close adds no message about the refused names either.
  EXPECT_EQ(Messages().size(), 3u);
}

// Invoke turns each failure inside a plug-in function into a -1 result plus a message, and a later
// normal call still runs.
TEST_F(HandlerLoadingTest, DeviceFunctionFailuresAreReportedAndTheHostGoesOn) {
  CDeviceDocument doc;
  ASSERT_TRUE(doc.Open(WriteDevice("Thrower, Alpha")));
  hostUser.user.messages.clear();
  // -100 tells a missing function apart from Invoke's -1 failure result.
  const auto run = [](const char16_t* name) {
    const CDeviceFunction* f = Host().Handlers().FindFunction(name);
    return f ? CDeviceHandlers::Invoke(*f) : -100;
  };
  EXPECT_EQ(run(u"ThrowStd"), -1);
  EXPECT_EQ(run(u"ThrowOther"), -1);
  EXPECT_EQ(run(u"Blank"), -1);
  EXPECT_EQ(run(u"BadSet"), -1);
  // A working function runs normally after the four failures.
  EXPECT_EQ(run(u"Write"), 2);
  const auto& messages = hostUser.user.messages;
  ASSERT_EQ(messages.size(), 5u);
  const std::u16string head = Format(CDeviceHandlers::kErrorMessage, u"ThrowStd", u"Thrower");
  // The head is followed by 5000 'x' characters, and the whole message is cut to kMaxErrorText
  // characters, head included.
  EXPECT_EQ(messages[0].text, (head + std::u16string(5000, u'x')).substr(0, CDeviceHandlers::kMaxErrorText));
  EXPECT_EQ(messages[1].text, Format(CDeviceHandlers::kExceptionMessage, u"ThrowOther", u"Thrower"));
  EXPECT_EQ(messages[2].text, Format(CDeviceHandlers::kNoEntryMessage, u"Blank", u"Alpha"));
  // The parser's own message, then the function is abandoned.
  EXPECT_EQ(messages[3].text, Format(CObjPropertyValue::kSeparatorMessage, u"two words", u""));
  // After the parser's separator message, Invoke reports BadSet as failed. The "went on" line
  // proves that the rest of BadSet never ran.
  EXPECT_EQ(messages[4].text, Format(CDeviceHandlers::kErrorMessage, u"BadSet", u"Thrower"));
  EXPECT_FALSE(Logged(u"Thrower: BadSet went on"));
  // Index 3 is the parser's message, so its icon is not checked here.
  for (std::size_t i : {0, 1, 2, 4}) EXPECT_EQ(messages[i].icon, MsgIcon::Warning) << i;
  EXPECT_TRUE(doc.Close());
}

TEST_F(HandlerLoadingTest, ReadFillsTheBufferThroughTheApi) {
  CDeviceDocument doc;
  ASSERT_TRUE(doc.Open(WriteDevice("Alpha,")));
  // Only the first SetProperty has its result checked; a return of 1 means the value was stored.
  ASSERT_TRUE(doc.SetProperty(u"DeviceStartAddress", u"4") == 1);
  doc.SetProperty(u"DeviceSize", u"3");
  doc.SetProperty(u"DeviceBufferStartAddress", u"10");
  // The lookup uses lower case "read" for the function registered as "Read".
  EXPECT_EQ(CDeviceHandlers::Invoke(*Host().Handlers().FindFunction(u"read")), 1);
  std::vector<std::uint32_t> words;
  for (std::uint32_t i = 9; i < 14; ++i) words.push_back(Host().DutBuffer().Read(i));
  // Device words 4 to 6 go to buffer words 10 to 12, and each value equals its device address.
  // Buffer words 9 and 13 stay 0, which shows nothing spilled past the block.
  EXPECT_THAT(words, ElementsAre(0u, 4u, 5u, 6u, 0u));
  EXPECT_TRUE(doc.Close());
}

}  // namespace
