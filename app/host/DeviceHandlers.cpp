/*
 * Keeps the handlers that plug-ins register and the functions they add, and runs those functions.
 * Each handler gets a handle from a counter, and FindByHandle and Remove look handlers up by it.
 * All removals go through Erase, which tells the listener about a handler that has already been
 * taken out of the list. Invoke counts running functions through the RAII Running object, and
 * turns every failure into a message to the user and a result of -1.
 */
#include "app/host/DeviceHandlers.h"

#include <exception>

#include "app/text/Format.h"
#include "app/host/Host.h"
#include "app/host/ReportedError.h"

using calvex::Format;

namespace {

int g_running = 0;

// Also undoes its count when the entry throws, and nested invocations each add one.
struct Running {
  Running() { ++g_running; }
  ~Running() { --g_running; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
};

}  // namespace

bool CDeviceHandlers::InDeviceFunction() { return g_running > 0; }

CDeviceHandler* CDeviceHandlers::Find(std::u16string_view name) const {
  for (const auto& h : handlers_) {
    if (calvex::EqualsNoCase(h->Name(), name)) return h.get();
  }
  return nullptr;
}

CDeviceHandler* CDeviceHandlers::FindByHandle(CalvexHandle handle) const {
  if (!handle) return nullptr;
  for (const auto& h : handlers_) {
    if (h->Handle() == handle) return h.get();
  }
  return nullptr;
}

CDeviceHandler* CDeviceHandlers::Add(std::u16string_view name) {
  if (Find(name)) return nullptr;
  // The first handle is 1 and each later one is one higher, so no handler ever gets the null
  // handle that FindByHandle turns away.
  auto handle = reinterpret_cast<CalvexHandle>(++lastHandle_);
  return handlers_.emplace_back(std::make_unique<CDeviceHandler>(std::u16string(name), handle)).get();
}

void CDeviceHandlers::Erase(std::size_t index) {
  // Taken out first: a listener that looks at the registry no longer sees it.
  std::unique_ptr<CDeviceHandler> gone = std::move(handlers_[index]);
  handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(index));
  // The handler is deleted when gone goes out of scope, after the listener returns.
  if (listener_) listener_(*gone);
}

bool CDeviceHandlers::Remove(CalvexHandle handle) {
  for (std::size_t i = 0; i < handlers_.size(); ++i) {
    // A null handle matches no handler.
    if (handle && handlers_[i]->Handle() == handle) {
      Erase(i);
      return true;
    }
  }
  return false;
}

bool CDeviceHandlers::RemoveByName(std::u16string_view name) {
  for (std::size_t i = 0; i < handlers_.size(); ++i) {
    if (calvex::EqualsNoCase(handlers_[i]->Name(), name)) {
      Erase(i);
      return true;
    }
  }
  return false;
}

// Erasing from the back means no other entries shift during the loop.
void CDeviceHandlers::RemoveAll() {
  while (!handlers_.empty()) Erase(handlers_.size() - 1);
}

CDeviceFunction* CDeviceHandlers::FindFunction(std::u16string_view name) const {
  for (const auto& h : handlers_) {
    if (CDeviceFunction* f = h->Find(name)) return f;
  }
  return nullptr;
}

bool CDeviceHandlers::AddFunction(CalvexHandle handle, std::u16string_view name, CalvexEntry entry,
                                  std::u16string_view description, int image) {
  CDeviceHandler* handler = FindByHandle(handle);
  if (!handler) return false;
  // The name is checked against the functions of every handler, not only this one.
  if (FindFunction(name)) {
    Host().Message(Format(kDuplicateMessage, name, handler->Name()), MsgIcon::None, MsgButtons::Ok);
    return false;
  }
  handler->Add(std::make_unique<CDeviceFunction>(std::u16string(name), handler->Name(), entry,
                                                 std::u16string(description), image));
  return true;
}

int CDeviceHandlers::Invoke(const CDeviceFunction& function) {
  // Copies: the function may remove its own handler, and with it this object.
  const std::u16string name = function.name;
  const std::u16string library = function.library;
  const CalvexEntry entry = function.entry;
  if (!entry) {
    Host().Message(Format(kNoEntryMessage, name, library), MsgIcon::Warning);
    return -1;
  }
  const auto failed = [&](std::u16string_view description) {
    std::u16string text = Format(kErrorMessage, name, library);
    text += description;
    // The plug-in's text is cut so that the whole message is at most kMaxErrorText characters.
    if (text.size() > kMaxErrorText) text.resize(kMaxErrorText);
    Host().Message(text, MsgIcon::Warning);
    return -1;
  };
  try {
    // Counts this call for InDeviceFunction while entry runs.
    const Running running;
    return entry();
  } catch (const CReportedError&) {
    // Its message has been shown where it was detected; it has no text of its own.
    return failed(u"");
  } catch (const std::exception& e) {
    return failed(calvex::FromUtf8(e.what()));
  } catch (...) {
    Host().Message(Format(kExceptionMessage, name, library), MsgIcon::Warning);
    return -1;
  }
}
