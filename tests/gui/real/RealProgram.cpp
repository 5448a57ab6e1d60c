/*
 * Runs the real program in a child process forked for each Run call: the child's main thread
 * drives the wx main loop, and a second "person" thread plays the test script through simulated
 * keys and mouse and through OnMain calls. The parent waits for the child and turns its exit
 * status into the test's result, echoing the child's captured stderr when captureStderr_ is set.
 * The two threads share g_loopEnded, which the main thread sets once its loop is over; the
 * person's waits poll it and stop by throwing LoopEnded. Every input helper pauses for kKeyPause
 * and then calls Settle, so each event is handled before the next one is sent. The temporary
 * folder is shared by all of one test's runs and removed in TearDown.
 */
#include "RealProgram.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>
#include <wx/evtloop.h>
#include <wx/propgrid/propgrid.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "app/host/DeviceFunction.h"
#include "app/host/DeviceHandlers.h"
#include "app/host/Host.h"
#include "app/text/Format.h"
#include "app/wx/AppSession.h"
#include "app/wx/CalvexApp.h"
#include "device/DeviceDocument.h"
#include "ui/MainFrame.h"
#include "ui/OutputList.h"
#include "ui/OutputWnd.h"
#include "ui/PropertiesWnd.h"
#include "ui/grid/InPlaceEdit.h"
#include "ui/grid/MyGridCtrl.h"

namespace {

/// Thrown on the person's thread when the program is no longer there to answer.
struct LoopEnded {};

// Atomic because the main thread writes it and the person thread reads it. After fork, each child
// has its own copy.
std::atomic<bool> g_loopEnded{false};
std::string g_folder;

// CheckMainAlive gives up on the main loop once this much time has passed since the point it is
// given.
constexpr auto kMainSilence = std::chrono::seconds(60);
/// The last resort against a child that hangs outside the main loop.
constexpr unsigned kChildSeconds = 180;

// Depth-first search that returns the first CMyGridCtrl found, checking the window itself before
// its children; it returns null if there is none.
CMyGridCtrl* FindGrid(wxWindow* window) {
  if (auto* grid = dynamic_cast<CMyGridCtrl*>(window)) return grid;
  for (wxWindow* child : window->GetChildren()) {
    if (CMyGridCtrl* grid = FindGrid(child)) return grid;
  }
  return nullptr;
}

/// The temporary folder the runs of one test share, made on first use.
const std::string& Folder() {
  // Run calls this before fork, so the child uses the same path that the parent's TearDown later
  // removes. A folder made first in the child would be unknown to the parent.
  if (g_folder.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "calvex-real-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, which is why it is given the string's own buffer.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    g_folder = pattern;
  }
  return g_folder;
}

}  // namespace

void RealProgram::Run(const std::vector<std::string>& args, const std::function<void()>& script) {
  Folder();
  // Both flushes run before fork, so that output still buffered is not written twice, once by each
  // process.
  std::cout.flush();
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // If the child hangs where no wait can see it, SIGALRM ends it. The parent then sees an
    // abnormal exit and the run fails.
    alarm(kChildSeconds);
    if (captureStderr_) {
      // The child's stderr goes to stderr.txt in the shared folder. If the file cannot be opened
      // or put in place, the child exits with 4.
      const int file = open(StderrPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (file < 0 || dup2(file, STDERR_FILENO) < 0) std::_Exit(4);
      close(file);
    }
    RunChild(args, script);
    std::cout.flush();
    std::fflush(nullptr);
    // _Exit skips destructors and atexit handlers, hence the flushes just before it. The exit code
    // carries whether the child's own test state recorded a failure.
    std::_Exit(HasFailure() ? 1 : 0);
  }
  int status = 0;
  const bool waited = waitpid(child, &status, 0) == child;
  // Nothing the program wrote is lost: it follows the test's own output.
  if (captureStderr_) std::cerr << CapturedStderr();
  ASSERT_TRUE(waited);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the program's run failed (its messages are above); wait status " << status;
}

void RealProgram::TearDown() {
  if (g_folder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(g_folder, ignored);
  g_folder.clear();
}

// If the grid never shows, WaitFor has already added a failure and the script is skipped. The
// person thread still returns normally, so RunChild's Quit still closes the program.
void RealProgram::RunWithGrid(const std::string& chip, const std::string& device, const std::function<void()>& script,
                              const std::string& boxExtra) {
  Run({"--box=sim:chip=" + chip + boxExtra, ProgramFolder() + "Devices/" + device}, [&] {
    if (!WaitFor("the main window active with the device's grid",
                 [] { return Frame() && Frame()->IsActive() && ActiveGrid() && ActiveGrid()->IsShownOnScreen(); }))
      return;
    Settle();
    script();
  });
}

void RealProgram::RunChild(const std::vector<std::string>& args, const std::function<void()>& script) {
  // A fresh home: no settings or documents from earlier runs.
  setenv("HOME", g_folder.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (g_folder + "/.config").c_str(), 1);
  // argv[0] is the calvex binary that sits next to the test binary. argv points into words, which
  // must outlive wxEntryStart.
  std::vector<std::string> words{ProgramFolder() + "calvex"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(words.size());
  // The application object must be set before wxEntryStart, so the framework uses this class.
  wxApp::SetInstance(new CCalvexApp());
  if (!wxEntryStart(argc, argv.data())) {
    ADD_FAILURE() << "the framework did not start (no display?)";
    return;
  }
  // The person is there from the start: start-up may ask questions.
  std::thread person([this, &script] {
    try {
      script();
      Quit();
    } catch (const LoopEnded&) {
      ADD_FAILURE() << "the program ended before the person was done";
    }
  });
  // If start-up fails, no loop runs. g_loopEnded is still set, so any wait on the person thread
  // throws LoopEnded and the join can return.
  if (wxTheApp->CallOnInit()) {
    wxTheApp->OnRun();
    // This must be set before the join, because the person thread's Quit keeps waiting until it
    // sees it.
    g_loopEnded = true;
    person.join();
    wxTheApp->OnExit();
  } else {
    g_loopEnded = true;
    person.join();
  }
  wxEntryCleanup();
}

// Exits the child with 3 instead of returning, because a stuck main loop could never be joined or
// cleaned up.
void RealProgram::CheckMainAlive(std::chrono::steady_clock::time_point since) {
  if (g_loopEnded) throw LoopEnded();
  if (std::chrono::steady_clock::now() - since > kMainSilence) {
    ADD_FAILURE() << "the main loop stopped answering (a dialog left open?)";
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(3);
  }
}

// Polls every 25 ms, checking the condition on the main thread each time. On timeout it records a
// failure that names what was awaited and returns false.
bool RealProgram::WaitFor(const char* what, const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!OnMain(condition)) {
    if (std::chrono::steady_clock::now() > end) {
      ADD_FAILURE() << "timed out waiting for: " << what;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return true;
}

// Each round sleeps and then makes a no-op trip to the main thread. The trip returns only after
// the main loop has reached it, so events queued by earlier input have had three chances to be
// handled.
void RealProgram::Settle() {
  for (int round = 0; round < 3; ++round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    OnMain([] { return true; });
  }
}

void RealProgram::Type(const std::string& text) {
  for (const char c : text) {
    // Each character is sent as its own one-character text with a pause after it, so input arrives
    // at a person's pace rather than all at once.
    OnMain([c] { return wxUIActionSimulator().Text(std::string(1, c).c_str()); });
    std::this_thread::sleep_for(kKeyPause);
  }
  Settle();
}

void RealProgram::Press(int key, int modifiers) {
  OnMain([key, modifiers] { return wxUIActionSimulator().Char(key, modifiers); });
  std::this_thread::sleep_for(kKeyPause);
  Settle();
}

// The pointer is moved first, and the click then lands wherever the pointer is.
void RealProgram::ClickAt(wxPoint screen) {
  PointAt(screen);
  OnMain([] { return wxUIActionSimulator().MouseClick(); });
  std::this_thread::sleep_for(kKeyPause);
  Settle();
}

void RealProgram::DoubleClickAt(wxPoint screen) {
  PointAt(screen);
  OnMain([] { return wxUIActionSimulator().MouseDblClick(); });
  std::this_thread::sleep_for(kKeyPause);
  Settle();
}

void RealProgram::PointAt(wxPoint screen) {
  OnMain([screen] { return wxUIActionSimulator().MouseMove(screen); });
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

void RealProgram::ClickCell(std::uint32_t row, std::uint32_t column) {
  // The cell's middle is computed on the main thread; for example, left 100 and right 160 give x =
  // 130. The result is empty when there is no grid or the cell has no rectangle on screen.
  const auto point = OnMain([row, column]() -> std::optional<wxPoint> {
    CMyGridCtrl* grid = ActiveGrid();
    GridRect rect;
    if (!grid || !grid->GetCellRect(row, column, rect)) return std::nullopt;
    return grid->ClientToScreen(wxPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
  });
  ASSERT_TRUE(point) << "cell " << row << "," << column << " is not on screen";
  ClickAt(*point);
  // A click on the grid gives it the keyboard (or its editor, when the click
  // opened one); keys typed before that would go elsewhere.
  ASSERT_TRUE(WaitFor("the keyboard on the grid after a click on it", [] {
    CMyGridCtrl* grid = ActiveGrid();
    wxWindow* focus = wxWindow::FindFocus();
    return grid && focus && (focus == grid || focus == grid->Editor());
  }));
}

void RealProgram::MoveCursorTo(std::uint32_t row, std::uint32_t column) {
  // Clicking the row below first means the click on the target cell is never a second click on the
  // cursor's cell, which would open an editor. The wait then requires that no editor is open.
  ClickCell(row + 1, column);
  ClickCell(row, column);
  ASSERT_TRUE(WaitFor("the cursor on the clicked cell", [row, column] {
    return ActiveGrid()->CursorRow() == row && ActiveGrid()->CursorColumn() == column && !ActiveGrid()->Editing();
  }));
}

// There is no Settle after the key, and the wait polls g_loopEnded directly instead of going
// through OnMain, because the main loop is expected to stop answering.
bool RealProgram::PressAndWaitForEnd(int key) {
  OnMain([key] { return wxUIActionSimulator().Char(key); });
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!g_loopEnded) {
    if (std::chrono::steady_clock::now() > end) {
      ADD_FAILURE() << "timed out waiting for the program to end";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Every document is marked unmodified and the frame is closed with force. Without a frame, the
// loop is told to exit and nothing waits for it.
void RealProgram::Quit() {
  if (g_loopEnded) return;
  const bool closing = OnMain([] {
    CAppSession* session = static_cast<CCalvexApp*>(wxTheApp)->Session();
    CMainFrame* frame = session ? session->Frame() : nullptr;
    if (!frame) {
      wxTheApp->ExitMainLoop();
      return false;
    }
    for (wxDocument* doc : session->Manager()->GetDocumentsVector()) doc->Modify(false);
    frame->Close(true);
    return true;
  });
  if (!closing) return;
  // The loop ending is what the person waits for here, however soon after
  // the close it comes.
  const auto since = std::chrono::steady_clock::now();
  // The loop ends only when CheckMainAlive throws LoopEnded. A loop that runs on past kMainSilence
  // ends the child with exit code 3 instead.
  try {
    while (true) {
      CheckMainAlive(since);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  } catch (const LoopEnded&) {
  }
}

CAppSession& RealProgram::Session() { return *static_cast<CCalvexApp*>(wxTheApp)->Session(); }

// A dialog that runs its own event loop makes the active loop differ from the application's main
// loop.
bool RealProgram::InModalLoop() {
  const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  return loop && loop != wxTheApp->GetMainLoop();
}

// The function is looked up by command id across the device handlers' range. Only the button bars
// inside the active ribbon page's panels are searched, and the first bar holding that id gives the
// point clicked.
void RealProgram::ClickDeviceFunction(const std::u16string& name) {
  const auto point = OnMain([name]() -> std::optional<wxPoint> {
    const CDeviceDocument* device = Host().CurrentDevice();
    if (!device || !Frame()) return std::nullopt;
    for (int id = CDeviceHandlers::kFirstCommand; id <= CDeviceHandlers::kLastCommand; ++id) {
      const CDeviceFunction* function = device->FunctionForCommand(id);
      if (!function || function->name != name) continue;
      wxRibbonPage* page = Frame()->Ribbon()->GetPage(Frame()->Ribbon()->GetActivePage());
      for (wxWindow* panel : page->GetChildren()) {
        for (wxWindow* child : panel->GetChildren()) {
          auto* bar = dynamic_cast<wxRibbonButtonBar*>(child);
          if (!bar || !bar->GetItemById(id)) continue;
          const wxRect rect = bar->GetItemRect(id);
          return bar->ClientToScreen(Middle(rect));
        }
      }
    }
    return std::nullopt;
  });
  ASSERT_TRUE(point) << "no button on the active ribbon page runs " << calvex::ToUtf8(name);
  ClickAt(*point);
}

CMainFrame* RealProgram::Frame() {
  // Returns null before the session or its frame exists, so the start-up waits can poll it safely.
  CAppSession* session = static_cast<CCalvexApp*>(wxTheApp)->Session();
  return session ? session->Frame() : nullptr;
}

CMyGridCtrl* RealProgram::ActiveGrid() {
  CMainFrame* frame = Frame();
  wxWindow* child = frame ? frame->GetActiveChild() : nullptr;
  return child ? FindGrid(child) : nullptr;
}

std::vector<std::string> RealProgram::OutputLines() {
  std::vector<std::string> lines;
  if (CMainFrame* frame = Frame()) {
    for (const std::u16string& line : frame->OutputPane()->List()->Lines()) lines.push_back(calvex::ToUtf8(line));
  }
  return lines;
}

wxPoint RealProgram::Middle(const wxRect& rect) { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }

std::string RealProgram::FocusName() {
  const wxWindow* focus = wxWindow::FindFocus();
  return focus ? wxString(focus->GetClassInfo()->GetClassName()).utf8_string() : std::string("nothing");
}

// Counts the top-level rows of the properties grid. It expects a frame to exist.
unsigned RealProgram::PaneRows() { return Frame()->PropertiesPane()->Grid()->GetRoot()->GetChildCount(); }

std::string RealProgram::StderrPath() { return TempPath("stderr.txt"); }

std::string RealProgram::CapturedStderr() {
  // The process's own stderr is flushed first, so anything it has written is in the file before
  // reading.
  std::fflush(stderr);
  std::ifstream in(StderrPath());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string RealProgram::TempPath(const std::string& name) { return Folder() + "/" + name; }

std::string RealProgram::ProgramFolder() {
  // The folder of the running test binary, read from /proc; the program and its Devices folder are
  // looked up there.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
}

// GTK and its libraries keep allocations to the end of the process; those
// leaks are not ours, so the real-input suite runs without leak detection.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
