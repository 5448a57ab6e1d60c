// A session of the desktop program started as the program starts, against
// the simulated box, with settings in memory, scripted answers to message
// boxes and a scripted file prompt; the real main frame shows everything else.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Screenshot.h"
#include "app/text/Format.h"
#include "app/host/Host.h"
#include "app/ports/MemorySettings.h"
#include "app/wx/AppSession.h"
#include "box/UsbLink.h"
#include "boxsim/SimDriver.h"
#include "tests/core/RecordingUser.h"
#include "tests/core/ScriptedPrompt.h"
#include "ui/MainFrame.h"
#include "ui/OutputWnd.h"

/// The frame's port with message boxes recorded and answered from a script.
class ScriptedAnswers : public RecordingUser {
 public:
  void LogLine(const std::u16string& text) override { frame->LogLine(text); }
  void SetProgress(const std::u16string& text, int position) override { frame->SetProgress(text, position); }
  void SetCaption(const std::u16string& text) override { frame->SetCaption(text); }
  void WaitCursor(bool on) override { frame->WaitCursor(on); }
  bool HasDesktopWindow() const override { return true; }

  CMainFrame* frame = nullptr;
};

class TestSession : public CAppSession {
 public:
  TestSession(CSettingsStore& settings, CFilePrompt& prompt, ScriptedAnswers& answers)
      : CAppSession(settings, prompt), answers_(answers) {}

  bool CreateMainFrame() override {
    if (!CAppSession::CreateMainFrame()) return false;
    answers_.frame = Frame();
    Host().AttachUi(&answers_);
    return true;
  }

 private:
  ScriptedAnswers& answers_;
};

class SessionTest : public ::testing::Test {
 protected:
  void TearDown() override { End(); }

  /// Starts the program with these command-line arguments against a
  /// simulated box with the settings `box` (the text after "sim:").
  CStartup::Result Start(const std::vector<std::string>& args, const std::string& box = "chip=24C02") {
    End();
    session = std::make_unique<TestSession>(settings, prompt, answers);
    CStartupOptions options;
    EXPECT_TRUE(options.Parse(args)) << options.Error();
    CSimConfig config;
    std::string error;
    EXPECT_TRUE(CSimConfig::Parse(box, config, error)) << error;
    const CStartup::Result result =
        session->Start(options, std::make_unique<SimDriver>(config), [this](int ms) { pauses.push_back(ms); });
    if (session->Frame()) Pump(100);
    return result;
  }

  /// Closes the main window as the user would, and waits until it is gone.
  void CloseFrame() {
    if (CMainFrame* frame = session ? session->Frame() : nullptr) {
      frame->Close(true);
      PumpUntil([this] { return session->Frame() == nullptr; });
    }
  }

  void End() {
    if (!session) return;
    CloseFrame();
    Pump(50);
    session.reset();
    Host().SetLink(nullptr);
    Host().AttachSettings(nullptr);
  }

  std::vector<std::u16string> OutputLines() const { return session->Frame()->OutputPane()->List()->Lines(); }

  static std::u16string SampleDevice(const char16_t* name) { return Host().ProgramFolder() + u"Devices/" + name; }
  static std::string Utf8(const std::u16string& text) { return calvex::ToUtf8(text); }

  CMemorySettings settings;
  ScriptedPrompt prompt;
  ScriptedAnswers answers;
  std::unique_ptr<TestSession> session;
  std::vector<int> pauses;
};
