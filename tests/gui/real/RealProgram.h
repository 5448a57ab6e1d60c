// The desktop program in a person's hands. Each test runs the real program
// (the application object `calvex` starts) in a child process of its own:
// the framework's main loop runs on the main thread while the test's script
// runs on a second thread as the person at the keyboard. The person types
// and clicks through the X server (XTest), at a person's pace, and looks at
// the program only through calls the main thread answers between events.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/gdicmn.h>
#include <wx/toplevel.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class CAppSession;
class CMainFrame;
class CMyGridCtrl;

class RealProgram : public ::testing::Test {
 public:
  // On the main thread; helpers of a test's own may use it too.
  /// The first top-level window of that type on the screen for which `which`
  /// holds (any, without it), or none.
  template <class Window>
  static Window* ShownWindow(const std::function<bool(const Window&)>& which = nullptr) {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* found = dynamic_cast<Window*>(window);
      if (found && found->IsShownOnScreen() && (!which || which(*found))) return found;
    }
    return nullptr;
  }

 protected:
  /// Pause between two keys, as a person types.
  static constexpr std::chrono::milliseconds kKeyPause{150};

  /// Runs `calvex ARGS...` in a child process with a fresh home folder and
  /// `script` as the person; the test fails when anything failed there.
  void Run(const std::vector<std::string>& args, const std::function<void()>& script);
  /// Removes the temporary folder the runs shared.
  void TearDown() override;

  /// Runs the program with the sample device of that chip open, waits until
  /// its grid is on screen in the active main window, then runs `script`.
  void RunWithGrid(const std::string& chip, const std::string& device, const std::function<void()>& script,
                   const std::string& boxExtra = "");

  // For the script (the person's thread).

  /// Runs f on the main thread between two events and gives its result.
  template <class F>
  auto OnMain(F f) -> decltype(f()) {
    using Result = decltype(f());
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(f));
    std::future<Result> result = task->get_future();
    wxTheApp->CallAfter([task] { (*task)(); });
    AwaitMain(result);
    return result.get();
  }

  /// Polls the condition on the main thread until it holds; false, with a
  /// failure naming `what`, when it does not within the time-out.
  bool WaitFor(const char* what, const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(20));
  /// Lets the program handle what the last input caused.
  void Settle();
  /// Types the text key by key (letters in upper case with Shift).
  void Type(const std::string& text);
  /// Presses and releases one key (a WXK_ code or a character).
  void Press(int key, int modifiers = 0);
  /// Moves the pointer to a point on the screen and clicks the left button.
  void ClickAt(wxPoint screen);
  /// Moves the pointer there and clicks the left button twice in a row.
  void DoubleClickAt(wxPoint screen);
  /// Clicks the middle of a grid cell of the active document window and waits
  /// until the grid (or the editor the click opened) has the keyboard.
  void ClickCell(std::uint32_t row, std::uint32_t column);
  /// Clicks the ribbon button of the open device's function of that name.
  void ClickDeviceFunction(const std::u16string& name);
  /// Clicks the cell so that it becomes the cursor without opening an
  /// editor (a click on the cursor cell opens one): first a cell below it.
  /// Waits until the cursor is there.
  void MoveCursorTo(std::uint32_t row, std::uint32_t column);
  /// Presses the key that lets the program end on its own (a failed start-up
  /// ends it) and waits until it has; false, with a failure, when it does not.
  bool PressAndWaitForEnd(int key);
  /// Closes the main window, dropping unsaved changes, and lets the program
  /// end; nothing when it has ended already.
  void Quit();

  // For calls on the main thread.
  static CAppSession& Session();
  /// The main window, or none.
  static CMainFrame* Frame();
  /// The grid of the active document window, or none.
  static CMyGridCtrl* ActiveGrid();
  /// True while a modal dialog (the framework's or the platform's own)
  /// runs its loop.
  static bool InModalLoop();
  /// The output pane's lines, as UTF-8.
  static std::vector<std::string> OutputLines();
  /// The point in the middle of the rectangle.
  static wxPoint Middle(const wxRect& rect);
  /// The kind of window that has the keyboard, for failures.
  static std::string FocusName();
  /// The rows of the properties pane's grid.
  static unsigned PaneRows();

  /// What the program has written to its standard error so far, when the
  /// test asked for it to be kept (captureStderr_ before Run).
  static std::string CapturedStderr();

  /// A path in the child's own temporary folder.
  static std::string TempPath(const std::string& name);
  /// The folder the program and its Devices/ are in.
  static std::string ProgramFolder();

  /// Set before Run: the program's standard error goes to a file that
  /// CapturedStderr reads, and is copied to the test's after the run.
  bool captureStderr_ = false;

 private:
  static std::string StderrPath();
  /// Moves the pointer there and lets it come to rest.
  void PointAt(wxPoint screen);
  template <class Result>
  void AwaitMain(std::future<Result>& result) {
    const auto since = std::chrono::steady_clock::now();
    while (result.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) CheckMainAlive(since);
  }
  /// Throws when the main loop has ended; ends the child when it has not
  /// answered for a long time (a modal loop nobody closes).
  static void CheckMainAlive(std::chrono::steady_clock::time_point since);
  void RunChild(const std::vector<std::string>& args, const std::function<void()>& script);
};
