#include "win32/status_window_status_bar.h"

#include <commctrl.h>

#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace korvatex::win32 {

StatusWindowStatusBar::StatusWindowStatusBar(HWND parent, HINSTANCE instance)
    : window_(CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_STATUS_BAR)), instance,
                              nullptr)) {
  int rightEdges[] = {120, 200, 450, -1};
  SendMessageW(window_, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(rightEdges));
  realign();  // docked with its own height from the start, so it can be measured
}

StatusWindowStatusBar::~StatusWindowStatusBar() {
  if (IsWindow(window_)) DestroyWindow(window_);
}

// The status window copies the text; a leading tab centres it in its part.
void StatusWindowStatusBar::setField(StatusField field, std::string_view text) {
  const std::wstring copy = fromUtf8(text);
  SendMessageW(window_, SB_SETTEXTW, static_cast<WPARAM>(field), reinterpret_cast<LPARAM>(copy.c_str()));
}

// A status window places itself along its parent's bottom edge whenever it
// receives WM_SIZE, whatever the arguments.
void StatusWindowStatusBar::realign() { SendMessageW(window_, WM_SIZE, 0, 0); }

}  // namespace korvatex::win32
