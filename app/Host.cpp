/*
 * Implements the one process-wide host, made on the first call to Host(). Log lines, progress,
 * caption and message boxes go to the attached UI port; without one they are dropped or answered
 * with a default.
 */
#include "app/Host.h"

#include <algorithm>

#include "app/ReportedError.h"
#include "box/Hardware.h"
#include "box/UsbLink.h"

CHost::CHost() {
  dut_.Resize(256);
  dut_.SetWordSize(8);
  dut_.Notify(kHintWordSizeChanged, nullptr);
}

// The hardware object talks through the link, so it goes first.
CHost::~CHost() { hardware_.reset(); }

void CHost::SetLink(std::unique_ptr<CUsbLink> link) {
  // The hardware object is dropped before its link is replaced, in the same order as in the
  // destructor.
  hardware_.reset();
  link_ = std::move(link);
}

void CHost::SetHardware(std::unique_ptr<CHardware> hardware) { hardware_ = std::move(hardware); }

void CHost::RemoveDocument(CDocument* doc) { std::erase(documents_, doc); }

void CHost::CloseOthers(const CDocument* keep, const CDocument* alsoKeep) {
  // Iterates a copy because a closing document may remove itself, or others, from the list; the
  // find skips any that are already gone.
  const std::vector<CDocument*> others = documents_;
  for (CDocument* doc : others) {
    if (doc != keep && doc != alsoKeep && std::find(documents_.begin(), documents_.end(), doc) != documents_.end()) doc->Close();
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
  // With no port, YesNoCancel gives Yes and RetryCancel gives Retry.
  switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    case MsgButtons::RetryCancel: return MsgAnswer::Retry;
    default: return MsgAnswer::Ok;
  }
}

void CHost::ReportError(const std::u16string& text, MsgIcon icon) const {
  Message(text, icon, MsgButtons::Ok);
  throw CReportedError();
}

CHost& Host() {
  static CHost host;
  return host;
}
