#pragma once

#include <string>

#include "app/documents/Document.h"

/**
 * The start-up port: the steps of start-up that make or show windows. The
 * desktop program does them with its framework; tests record them.
 */
class CStartupSteps {
 public:
  virtual ~CStartupSteps() = default;
  /// Registers the device, hex and bin document types in that order.
  virtual bool RegisterDocumentTypes() = 0;
  /// Creates the main frame and attaches it to the host; not shown yet.
  virtual bool CreateMainFrame() = 0;
  /// Opens the file as a document of that type; false when the open failed.
  virtual bool OpenDocument(CDocument::Type type, const std::u16string& path) = 0;
  /// The open prompt of that type, then the chosen file opened.
  virtual void PromptAndOpen(CDocument::Type type) = 0;
  /// Shows the main window and updates it.
  virtual void ShowMainWindow() = 0;
};
