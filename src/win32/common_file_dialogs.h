// The open and save dialogs of comdlg32. Both use one OPENFILENAMEW record
// and one path buffer of 260 UTF-16 units, and they share the filter index: each opens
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

 private:
  // The seven filters of the open dialog, as comdlg32 wants them: name and
  // patterns, each ended by a zero, the list ended by another zero.
  static std::wstring openFilterList();
  static std::wstring saveFilterList();
  bool run(std::string& path, const std::wstring& filters, const char* title, DWORD flags, bool save);

  OPENFILENAMEW record_{};
  std::array<wchar_t, MAX_PATH> pathBuffer_{};  // 260 units
  DWORD filterIndex_ = 1;
};

}  // namespace korvatex::win32
