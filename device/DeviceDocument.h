// The open device without its window: the description's property list, the
// handlers bound to it, and the procedures that open and close it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/documents/Document.h"
#include "device/ObjProperties.h"

class CDeviceFunction;
class CDeviceHandler;

class CDeviceDocument : public CDocument {
 public:
  static constexpr char16_t kOpeningLog[] = u"Opening the device: %s";
  static constexpr char16_t kClosingLog[] = u"Closing the device: %s";
  static constexpr char16_t kMissingMessage[] = u"Incorrect device description.\nMissing property '%s'";
  static constexpr char16_t kOpenFailedMessage[] = u"Failed to open document.\n%s: %s";
  static constexpr char16_t kNotListMessage[] = u"Invalid '%s' property. It should be a list.";
  static constexpr char16_t kNoHandlerMessage[] = u"Can't find requested device handler '%s'.";
  static constexpr char16_t kInsertCaption[] = u"Please insert the device in the test socket: Pin #1 marked by Red LED";
  static constexpr char16_t kOpenCaption[] = u"Please open a device file";
  static constexpr char16_t kTitlePrefix[] = u"DUT/BUFFER: ";
  static constexpr char16_t kAfterLoadHook[] = u"_AfterDeviceLoad";
  static constexpr char16_t kBeforeUnloadHook[] = u"_BeforeDeviceUnload";

  CDeviceDocument() = default;
  CDeviceDocument(const CDeviceDocument&) = delete;
  CDeviceDocument& operator=(const CDeviceDocument&) = delete;
  ~CDeviceDocument() override;

  Type DocType() const override { return Type::Device; }

  /// Joins the host's documents, closes every other one, loads the
  /// description, binds its handlers, runs their after-load hooks and puts the
  /// main window into device mode. After a failure, whose message has been
  /// shown, the document is cleared and closed, and the result is false.
  bool Open(const std::u16string& path);
  /// Runs the before-unload hooks (any may refuse: false, nothing changes),
  /// unbinds and unloads the handlers, leaves the host's documents and takes
  /// the main window out of device mode.
  bool Close() override;

  /// Steps of the open that read the description: logs the opening, clears,
  /// reads the file, checks the required keys, appends File and sets the
  /// device up. False after a failure, whose message has been shown.
  bool Load(const std::u16string& path);
  /// Deletes every property and empties the bound list (the handlers stay).
  void Clear();

  /// Calls "_" + handler name + suffix of every bound handler in order; false
  /// as soon as one returns 0. A missing hook or a failed call consents.
  bool CallHandlerHooks(std::u16string_view suffix);

  /// 0 can't happen here (no document), 1 existing property set, 2 created.
  /// A text that doesn't parse is shown; for an existing property that fails
  /// with the reported error, for a new one the result is 0.
  int SetProperty(std::u16string_view name, std::u16string_view text);

  /// The handlers named by _CanUse that were found, in that order; the
  /// registry owns them.
  const std::vector<CDeviceHandler*>& Bound() const { return bound_; }
  /// The function a device-function command runs: its bound handler and
  /// function index; none when the command names no function.
  CDeviceFunction* FunctionForCommand(int id) const;
  /// Forgets every binding to a handler that is going away.
  void Unbind(const CDeviceHandler& handler);

  CObjProperties& Properties() { return properties_; }
  const CObjProperties& Properties() const { return properties_; }
  const std::u16string& Path() const { return path_; }
  /// "DUT/BUFFER: " followed by the Name text.
  std::u16string Title() const;

 private:
  void ReadDescription(const std::u16string& path);
  void BindHandlers();
  /// Trims item index of _CanUse and stores it back; none when the list has
  /// no such item any more.
  std::optional<std::u16string> CanUseItem(std::size_t index);

  CObjProperties properties_;
  std::vector<CDeviceHandler*> bound_;
  std::u16string path_;
  /// Set-up has put items of this device into the properties pane.
  bool paneFilled_ = false;
};
