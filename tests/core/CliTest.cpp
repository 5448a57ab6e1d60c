// calvex-cli's describe and run with the test plug-ins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PluginFixture.h"
#include "cli/Cli.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// File hands the handler list to WriteDevice, from the shared plug-in fixture, and returns that
// result as UTF-8 text for the command line.
class CliTest : public PluginTest {
 protected:
  int Cli(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return RunCli(std::move(args), out, err);
  }
  std::string File(const std::string& canUse) { return calvex::ToUtf8(WriteDevice(canUse)); }

  std::ostringstream out;
  std::ostringstream err;
};

// The folder of test plug-ins, passed through --handlers.
const std::string kHandlers = CALVEX_TEST_HANDLERS;

// Each handler's commands take the ids of its own block, 32000 for Alpha and 32032 for Dupe. A
// missing handler is reported on err but still exits 0. After the device closes, the host's Ui is
// the fixture's user again.
TEST_F(CliTest, DescribePrintsBoundHandlersWithCommandIds) {
  EXPECT_EQ(Cli({"describe", File("Alpha, Dupe, missing"), "--handlers", kHandlers}), 0) << err.str();
  const std::string text = out.str();
  EXPECT_THAT(text, HasSubstr("Bound handlers:\n  Alpha\n    32000 _Alpha_AfterDeviceLoad | after load\n"));
  EXPECT_THAT(text, HasSubstr("    32002 Read | Reads the device\n"));
  EXPECT_THAT(text, HasSubstr("  Dupe\n    32032 _Dupe_AfterDeviceLoad | after load\n"));
  EXPECT_THAT(text, HasSubstr("    32034 DupeOnly | Only here\n"));
  EXPECT_THAT(err.str(), HasSubstr("Can't find requested device handler 'missing'."));
  // The device was closed again: its plug-ins are gone.
  EXPECT_THAT(text, HasSubstr("Succesfully unload the handler Dupe."));
  EXPECT_EQ(Host().Ui(), &hostUser.user);
}

// --handlers is accepted before the command or after the device file. Left at the end with no
// value, it is a usage error with status 2.
TEST_F(CliTest, HandlersOptionGoesAnywhere) {
  EXPECT_EQ(Cli({"--handlers", kHandlers, "run", File("Alpha,"), "Write"}), 0) << err.str();
  EXPECT_THAT(out.str(), HasSubstr("Alpha: Write\n"));
  EXPECT_EQ(Cli({"run", File("Alpha,"), "--handlers", kHandlers, "Write"}), 0) << err.str();
  EXPECT_THAT(out.str(), HasSubstr("Alpha: Write\n"));
  EXPECT_EQ(Cli({"run", File("Alpha,"), "Write", "--handlers"}), 2);
}

TEST_F(CliTest, RunExitStatus) {
  struct Case {
    const char* name;
    std::string canUse;
    std::vector<std::string> functions;
    int status;
    std::string output;
  };
  const Case cases[] = {
      {"functions in order", "Alpha,", {"Read", "verify"}, 0, "Alpha: Read\nAlpha: Verify\n"},
      {"unknown function stops", "Alpha,", {"Nope", "Write"}, 1, "Alpha: BeforeDeviceUnload"},
      {"failing function", "Thrower,", {"ThrowOther"}, 1, "Thrower: BeforeDeviceUnload"},
      {"a handler is missing", "Alpha, missing", {"Write"}, 1, "Alpha: Write"},
      {"open fails", "Alpha", {"Write"}, 1, "Closing the device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"run", File(c.canUse)};
    args.insert(args.end(), c.functions.begin(), c.functions.end());
    args.insert(args.end(), {"--handlers", kHandlers});
    EXPECT_EQ(Cli(args), c.status) << err.str();
    EXPECT_THAT(out.str(), HasSubstr(c.output));
    EXPECT_THAT(out.str(), Not(HasSubstr("Alpha: Write\nAlpha: Write")));
  }
}

TEST_F(CliTest, ProgramLoadsFromItsOwnHandlersFolderByDefault) {
  // Without --handlers the plug-ins come from Handlers/ beside the program,
  // where no test plug-in is.
  EXPECT_EQ(Cli({"run", File("Alpha,"), "Write"}), 1);
  // The error names the default path, the program folder plus Handlers/Alpha.so.
  EXPECT_THAT(err.str(), HasSubstr(calvex::ToUtf8(Host().ProgramFolder()) + "Handlers/Alpha.so"));
}

TEST_F(CliTest, ExecutableRuns) {
  const std::string command = std::string(CALVEX_BIN_DIR) + "/calvex-cli run '" + File("Alpha,") +
                              "' Write --handlers " + kHandlers + " > " + (scratch / "out.txt").string() + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(scratch / "out.txt");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_THAT(text, HasSubstr("Alpha: Write\n"));
}

// The program keeps its folder settings between runs where the desktop
// program keeps them (the suite runs with a home of its own).
TEST_F(CliTest, ExecutableKeepsAndUsesItsSettings) {
  // Removing the store makes the first run write the defaults. std::system returns a wait status,
  // and 256 means the program exited with 1, since Alpha is not in the default Handlers folder.
  const std::filesystem::path store = std::filesystem::path(std::getenv("HOME")) / ".Calvex 3.2";
  std::filesystem::remove(store);
  const std::string run = std::string(CALVEX_BIN_DIR) + "/calvex-cli run '" + File("Alpha,") + "' Write > " +
                          (scratch / "out.txt").string() + " 2>&1";
  EXPECT_EQ(std::system(run.c_str()), 256);
  std::ifstream first(store);
  const std::string defaults((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());
  EXPECT_THAT(defaults, HasSubstr("[Settings]\n"));
  EXPECT_THAT(defaults, HasSubstr("Handlers\\ path=Handlers\n"));
  EXPECT_THAT(defaults, HasSubstr("Devices\\ path=Devices\n"));

  // A folder the user set is read, never overwritten.
  std::ofstream(store) << "[Settings]\nHandlers\\ path=Elsewhere\n";
  EXPECT_EQ(std::system(run.c_str()), 256);
  std::ifstream out(scratch / "out.txt");
  const std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  EXPECT_THAT(text, HasSubstr("Elsewhere/Alpha.so"));
  std::ifstream second(store);
  const std::string kept((std::istreambuf_iterator<char>(second)), std::istreambuf_iterator<char>());
  EXPECT_THAT(kept, HasSubstr("Handlers\\ path=Elsewhere\n"));
  EXPECT_THAT(kept, HasSubstr("Patterns\\ path=Patterns\n"));
}

}  // namespace
