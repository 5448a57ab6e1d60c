/*
 * Implements the process-wide host. The constructor sizes the DUT buffer and hooks handler removal
 * to the open device documents. Documents sit in a plain pointer list in the order they were
 * added, and the current device is found by scanning that list from the end. The text and message
 * calls forward to the attached user-interaction port when there is one; otherwise log lines are
 * dropped and Message picks an answer itself. Host() builds one instance on the heap on first use
 * and never deletes it.
 */
#include "app/host/Host.h"

#include <algorithm>

#include "app/startup/FolderSettings.h"
#include "app/host/ReportedError.h"
#include "box/Hardware.h"
#include "box/UsbLink.h"
#include "device/DeviceDocument.h"

CHost::CHost() : programFolder_(folders::ProgramFolder()) {
  // The buffer is resized to 256 words, then the word size is set to 8 bits, then the change hint
  // is sent so listeners pick up the new word size.
  dut_.Resize(256);
  dut_.SetWordSize(8);
  dut_.Notify(kHintWordSizeChanged, nullptr);
  // When a handler is removed from the registry, each open device document is told to unbind it;
  // documents of other types are skipped by the failed dynamic_cast.
  handlers_.SetRemovalListener([this](const CDeviceHandler& gone) {
    for (CDocument* doc : documents_) {
      if (auto* device = dynamic_cast<CDeviceDocument*>(doc)) device->Unbind(gone);
    }
  });
}

CDeviceDocument* CHost::CurrentDevice() const {
  // Walking backwards returns the most recently added device document; documents of other types
  // are passed over, and nullptr means none is open.
  for (auto it = documents_.rbegin(); it != documents_.rend(); ++it) {
    if (auto* device = dynamic_cast<CDeviceDocument*>(*it)) return device;
  }
  return nullptr;
}

// The hardware object talks through the link, so it goes first.
CHost::~CHost() { hardware_.reset(); }

void CHost::SetLink(std::unique_ptr<CUsbLink> link) {
  // The old hardware object is dropped before its link is replaced, so after this call Hardware()
  // is null until SetHardware gives a new one.
  hardware_.reset();
  link_ = std::move(link);
}

void CHost::SetHardware(std::unique_ptr<CHardware> hardware) { hardware_ = std::move(hardware); }

void CHost::AddDocument(CDocument* doc) {
  // A document already in the list is not added again and keeps its first position.
  if (std::find(documents_.begin(), documents_.end(), doc) == documents_.end()) documents_.push_back(doc);
}

void CHost::RemoveDocument(CDocument* doc) { std::erase(documents_, doc); }

void CHost::CloseOthers(const CDocument* keep, const CDocument* alsoKeep) {
  // The loop walks a copy because closing documents can change documents_; the find skips any
  // document that has already left the list.
  const std::vector<CDocument*> others = documents_;
  for (CDocument* doc : others) {
    if (doc != keep && doc != alsoKeep && std::find(documents_.begin(), documents_.end(), doc) != documents_.end())
      doc->Close();
  }
}

void CHost::Log(const std::u16string& line) const {
  if (ui_) ui_->LogLine(line);
}

void CHost::Progress(const std::u16string& text, int position) const {
  if (ui_) ui_->SetProgress(text, position);
}

void CHost::Caption(const std::u16string& text) const {
  if (ui_) ui_->SetCaption(text);
}

MsgAnswer CHost::Message(const std::u16string& text, MsgIcon icon, MsgButtons buttons) const {
  if (ui_) return ui_->MessageBox(text, icon, buttons);
  // Without a port the first button of each set counts as pressed: Yes for YesNo and YesNoCancel,
  // Abort for AbortRetryIgnore, Retry for RetryCancel, and Ok for the rest, OkCancel included.
  switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    case MsgButtons::RetryCancel: return MsgAnswer::Retry;
    default: return MsgAnswer::Ok;
  }
}

MsgAnswer CHost::TitledMessage(const std::u16string& title, const std::u16string& text, MsgIcon icon,
                               MsgButtons buttons) const {
  if (ui_) return ui_->TitledMessageBox(title, text, icon, buttons);
  // Without a port the title is dropped and Message chooses the answer.
  return Message(text, icon, buttons);
}

void CHost::ReportError(const std::u16string& text, MsgIcon icon) const {
  // The answer is ignored; the throw always follows the box.
  Message(text, icon, MsgButtons::Ok);
  throw CReportedError();
}

CHost& Host() {
  static CHost* const host = new CHost;
  return *host;
}
