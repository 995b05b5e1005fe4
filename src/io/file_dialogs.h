// The system's open and save dialogs.
#pragma once

#include <string>

namespace korvatex {

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The open dialog ("Datei auswählen:", the seven filters, existing files
  // only). On confirmation path holds the chosen file; when cancelled it is
  // left as it was.
  virtual bool askInputFile(std::string& path) = 0;
  // The save dialog ("Speichern BASIC-5-Programm", the ABC filter), starting
  // with path as its file name. True, with the chosen path in path, when the
  // user confirmed; false when cancelled.
  virtual bool askSaveFile(std::string& path) = 0;
};

}  // namespace korvatex
