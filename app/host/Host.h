// The process-wide host: what the application object owns and every part of
// the core reaches (the buffers, the properties pane model, the open device,
// the handler registry and plug-in loading, the ports). The front ends attach
// their ports to it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/host/DeviceHandlers.h"
#include "app/documents/Document.h"
#include "app/host/HandlerLoader.h"
#include "app/ports/MainWindow.h"
#include "app/ports/SettingsStore.h"
#include "app/ports/UserInteraction.h"
#include "device/Buffer.h"
#include "device/PropertiesModel.h"

class CDeviceDocument;
class CHardware;
class CUsbLink;

class CHost {
 public:
  CHost();
  ~CHost();
  CHost(const CHost&) = delete;
  CHost& operator=(const CHost&) = delete;

  CBuffer& DutBuffer() { return dut_; }
  CBuffer& PatternBuffer() { return pattern_; }
  CPropertiesModel& PropertiesPane() { return pane_; }

  /// The USB link and the hardware object, made by the box check; none before.
  CUsbLink* Link() const { return link_.get(); }
  CHardware* Hardware() const { return hardware_.get(); }
  void SetLink(std::unique_ptr<CUsbLink> link);
  void SetHardware(std::unique_ptr<CHardware> hardware);

  /// The main window's port; none means there is no main window.
  CUserInteraction* Ui() const { return ui_; }
  void AttachUi(CUserInteraction* ui) { ui_ = ui; }

  /// The main window's ribbon; none means there is no main window.
  CMainWindow* MainWindow() const { return mainWindow_; }
  void AttachMainWindow(CMainWindow* window) { mainWindow_ = window; }

  /// The settings store; none means its section cannot be opened.
  CSettingsStore* Settings() const { return settings_; }
  void AttachSettings(CSettingsStore* settings) { settings_ = settings; }

  /// The folder of the running program, ending with "/".
  const std::u16string& ProgramFolder() const { return programFolder_; }

  CDeviceHandlers& Handlers() { return handlers_; }
  CHandlerLoader& Loader() { return loader_; }

  /// The current device document: the most recently added open document of
  /// the device type, or none.
  CDeviceDocument* CurrentDevice() const;

  /// The open documents in the order they were added.
  const std::vector<CDocument*>& Documents() const { return documents_; }
  void AddDocument(CDocument* doc);
  void RemoveDocument(CDocument* doc);
  /// Asks every open document but keep (and alsoKeep) to close (each may refuse).
  void CloseOthers(const CDocument* keep, const CDocument* alsoKeep = nullptr);

  /// An output-pane line; dropped when there is no main window.
  void Log(const std::u16string& line) const;
  void Progress(const std::u16string& text, int position) const;
  void Caption(const std::u16string& text) const;
  /// A message box titled "Calvex 3.2". Without a port nobody can answer, and
  /// the first button counts as pressed.
  MsgAnswer Message(const std::u16string& text, MsgIcon icon = MsgIcon::None,
                    MsgButtons buttons = MsgButtons::Ok) const;
  /// A message box with a title of its own.
  MsgAnswer TitledMessage(const std::u16string& title, const std::u16string& text, MsgIcon icon = MsgIcon::None,
                          MsgButtons buttons = MsgButtons::Ok) const;
  /// Shows the message with OK, then fails with the reported error.
  [[noreturn]] void ReportError(const std::u16string& text, MsgIcon icon = MsgIcon::None) const;

 private:
  CBuffer dut_;
  CBuffer pattern_;
  CPropertiesModel pane_;
  CUserInteraction* ui_ = nullptr;
  CMainWindow* mainWindow_ = nullptr;
  CSettingsStore* settings_ = nullptr;
  std::u16string programFolder_;
  std::vector<CDocument*> documents_;
  std::unique_ptr<CUsbLink> link_;
  std::unique_ptr<CHardware> hardware_;
  CDeviceHandlers handlers_;
  CHandlerLoader loader_{handlers_};
};

/// The one host of this process. It is never destroyed: a plug-in still
/// loaded when the process ends runs its exit code after the static objects
/// are gone, and that code calls the plug-in API.
CHost& Host();
