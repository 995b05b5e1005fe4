// The open and save dialogs of comdlg32. Both use one OPENFILENAMEA record
// and one 260-byte path buffer, and they share the filter index: each opens
// with the filter that was chosen when a file dialog was last confirmed.
#pragma once

#include <windows.h>
// after windows.h, which it needs
#include <commdlg.h>

#include <array>
#include <string>

#include "io/file_dialogs.h"

namespace korvatex::win32 {

class CommonFileDialogs final : public FileDialogs {
 public:
  explicit CommonFileDialogs(HWND owner);

  bool askInputFile(std::string& path) override;
  bool askSaveFile(std::string& path) override;

  // The seven filters of the open dialog, as comdlg32 wants them: name and
  // patterns, each ended by a zero, the list ended by another zero.
  static std::string openFilterList();
  static std::string saveFilterList();

 private:
  bool run(std::string& path, const std::string& filters, const char* title, DWORD flags, bool save);

  OPENFILENAMEA record_{};
  std::array<char, MAX_PATH> pathBuffer_{};  // 260 bytes
  DWORD filterIndex_ = 1;
};

}  // namespace korvatex::win32
