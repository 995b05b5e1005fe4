// The entry point of korvatexw.exe: the program's folder, then the modal
// main dialog; its result is the exit code.
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <vector>

#include "output/save_output.h"
#include "win32/korvatexw/main_dialog.h"
#include "win32/wide_text.h"

namespace {

// The full path of the program's own file, as UTF-8; a path longer than the
// buffer grows the buffer rather than being cut.
std::string ownExecutablePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return korvatex::win32::toUtf8(std::wstring_view(buffer.data(), length));
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // The status windows and the tooltips are common controls; the template's
  // status control needs its class before the dialog is built.
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&classes);

  korvatex::app::DialogStart start;
  start.instance = instance;
  start.programDirectory = korvatex::locateProgramDirectory(ownExecutablePath());

  // A wide dialog: its window and its controls keep their texts as UTF-16.
  const INT_PTR result = DialogBoxParamW(instance, L"TOKENIZER", nullptr, korvatex::app::mainDialogProc,
                                         reinterpret_cast<LPARAM>(&start));
  return static_cast<int>(result);
}
