#include <windows.h>

#include <string>

#include "cli/interrupt_cleanup.h"
#include "io/pending_file.h"

namespace korvatex::cli {
namespace {

// Runs on a thread of its own. The temporary file is shared for deletion,
// so it goes even while it is open; then the default handler ends the
// process.
BOOL WINAPI onConsoleControl(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    if (const char* path = pending_file::get()) {
      wchar_t wide[MAX_PATH * 4];
      if (MultiByteToWideChar(CP_UTF8, 0, path, -1, wide, static_cast<int>(sizeof wide / sizeof wide[0])) > 0)
        DeleteFileW(wide);
    }
  }
  return FALSE;
}

}  // namespace

void removeTemporaryFileOnInterrupt() { SetConsoleCtrlHandler(onConsoleControl, TRUE); }

}  // namespace korvatex::cli
