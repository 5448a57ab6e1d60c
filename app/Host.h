// The process-wide host: what the application object owns and every part of
// the core reaches (the buffers, the properties pane model, the open device,
// the user-interaction port). The front ends attach their port to it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Document.h"
#include "app/UserInteraction.h"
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

  /// The current device document, or none.
  CDeviceDocument* CurrentDevice() const { return current_; }
  void SetCurrentDevice(CDeviceDocument* doc) { current_ = doc; }

  /// The open documents in the order they were added.
  const std::vector<CDocument*>& Documents() const { return documents_; }
  void AddDocument(CDocument* doc) { documents_.push_back(doc); }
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
  /// Shows the message with OK, then fails with the reported error.
  [[noreturn]] void ReportError(const std::u16string& text, MsgIcon icon = MsgIcon::None) const;

private:
  CBuffer dut_;
  CBuffer pattern_;
  CPropertiesModel pane_;
  CUserInteraction* ui_ = nullptr;
  CDeviceDocument* current_ = nullptr;
  std::vector<CDocument*> documents_;
  std::unique_ptr<CUsbLink> link_;
  std::unique_ptr<CHardware> hardware_;
};

/// The one host of this process.
CHost& Host();
