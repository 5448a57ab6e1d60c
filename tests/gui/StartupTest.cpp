// The program's start-up against the simulated box: what the output pane
// shows for each firmware, the questions, when the main window appears and
// the exit status of the real program when start-up fails.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "SessionFixture.h"
#include "app/startup/BoxCheck.h"
#include "device/DeviceDocument.h"
#include "ui/CaptionBar.h"

namespace {

using Lines = std::vector<std::u16string>;

constexpr const char16_t* kId = u"    Box ID: 5B090001";

class StartupTest : public SessionTest {};

TEST_F(StartupTest, OutputPaneForEachFirmware) {
  struct Case {
    const char* name;
    std::string box;
    std::vector<MsgAnswer> answers;
    Lines lines;
    Lines questions;
  };
  const Case cases[] = {
      {"expected firmware",
       "fw=5.079",
       {},
       {kId, u"    Bootloader: 1.002   -   Firmware: 5.079", CBoxCheck::kUpToDate},
       {}},
      {"older firmware, update declined",
       "fw=5.078",
       {MsgAnswer::No},
       {kId, u"    Bootloader: 1.002   -   Firmware: 5.078", CBoxCheck::kDeclined, CBoxCheck::kDeclinedDetail},
       {CBoxCheck::kOldFirmware}},
      {"newer firmware",
       "fw=5.080",
       {},
       {kId, u"    Bootloader: 1.002   -   Firmware: 5.080", CBoxCheck::kNewerFirmware},
       {}},
      {"no valid firmware, upload declined",
       "fw=65535.0",
       {MsgAnswer::No},
       {kId, u"    Bootloader: 1.002   -   Firmware: <invalid version>", CBoxCheck::kDeclined,
        CBoxCheck::kDeclinedDetail},
       {CBoxCheck::kNoFirmware}},
      {"firmware 0.000", "fw=0.000", {}, {kId, u"    Bootloader: 1.002   -   Firmware: <invalid version>"}, {}},
      {"box that does not answer, ignored", "silent", {MsgAnswer::Ignore}, {}, {CBoxCheck::kNotConnected}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answers = ScriptedAnswers();
    answers.answers.assign(c.answers.begin(), c.answers.end());
    prompt = ScriptedPrompt();
    ASSERT_EQ(Start({}, c.box), CStartup::Result::Started);
    CMainFrame* frame = session->Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    const Lines lines = OutputLines();
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines.front(), CBoxCheck::kInitializing);
    // After the link's own discovery line come the box check's lines.
    const Lines tail(lines.end() - static_cast<std::ptrdiff_t>(std::min(lines.size(), c.lines.size())), lines.end());
    EXPECT_EQ(tail, c.lines);
    EXPECT_EQ(answers.MessageTexts(), c.questions);
    EXPECT_EQ(pauses.back(), CBoxCheck::kDiscoveryPauseMs);
    // A plain start with nothing saved asks for a device in the devices folder.
    ASSERT_EQ(prompt.requests.size(), 1u);
    EXPECT_EQ(prompt.requests[0].title, u"Open");
    EXPECT_EQ(prompt.requests[0].folder, Host().ProgramFolder() + u"Devices");
    EXPECT_EQ(prompt.requests[0].filters[0].text, u"Calvex Files (*.dev)");
    EXPECT_EQ(frame->CaptionBar()->GetText(), wxString::FromUTF8(Utf8(CDeviceDocument::kInsertCaption)));
    End();
  }
}

TEST_F(StartupTest, MainWindowNeverShownWhenStartUpEnds) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string box;
    std::vector<MsgAnswer> answers;
    CStartup::Result result;
  };
  const Case cases[] = {
      {"abort on a box that does not answer",
       {},
       "silent",
       {MsgAnswer::Retry, MsgAnswer::Abort},
       CStartup::Result::BoxCheckEnded},
      {"device on the command line that is not there",
       {"/nonexistent/d.dev"},
       "fw=5.079",
       {},
       CStartup::Result::OpenFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answers = ScriptedAnswers();
    answers.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(Start(c.args, c.box), c.result);
    EXPECT_EQ(session->Frame(), nullptr);
    EXPECT_EQ(Host().Ui(), nullptr);
    EXPECT_EQ(Host().MainWindow(), nullptr);
    for (wxWindow* window : wxTopLevelWindows) EXPECT_FALSE(window->IsShown()) << window->GetLabel();
    EXPECT_TRUE(prompt.requests.empty());
  }
}

TEST_F(StartupTest, DeviceOnTheCommandLineOpensWithoutPrompt) {
  ASSERT_EQ(Start({Utf8(SampleDevice(u"24C02.dev"))}), CStartup::Result::Started);
  EXPECT_TRUE(prompt.requests.empty());
  EXPECT_NE(Host().CurrentDevice(), nullptr);
}

// The real program: its exit status and its settings file under a home of
// the test's own.
TEST(ProgramExit, StatusOfTheRealProgram) {
  const std::string program = calvex::ToUtf8(Host().ProgramFolder()) + "calvex";
  const std::filesystem::path home = std::filesystem::temp_directory_path() / "calvex-exit-home";
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  const std::string device = calvex::ToUtf8(Host().ProgramFolder()) + "Devices/24C02.dev";
  struct Case {
    const char* name;
    std::string args;
    int status;
  };
  const Case cases[] = {
      {"unknown option", "--frobnicate", 2},
      {"unknown box", "--box=floppy x.dev", 2},
      // Up with the sample device, then closed through the framework once idle.
      {"sample device, closed when idle", "--box=sim:chip=24C02 '" + device + "'", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // GTK's own allocations kept to the end are not the program's leaks.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 CALVEX_IDLE_PROBE=1 HOME='" + home.string() + "' '" +
                                program + "' " + c.args + " 2>/dev/null >/dev/null";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), c.status);
  }
  // The first run wrote the folder defaults into the user's settings there.
  bool found = false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    found = found || text.find("Handlers\\ path=Handlers") != std::string::npos;
  }
  EXPECT_TRUE(found);
  std::filesystem::remove_all(home);
}

}  // namespace
