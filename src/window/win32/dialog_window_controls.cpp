/*
 * Turns requests on the dialog into direct Win32 calls: item() supplies the window of a control,
 * while title, position and closing go to the dialog window itself.
 */
#include "window/win32/dialog_window_controls.h"

#include <string>

namespace korvatex::win32 {

void DialogWindowControls::setEnabled(ControlId control, bool enabled) {
  EnableWindow(item(control), enabled ? TRUE : FALSE);
}

void DialogWindowControls::setCaption(ControlId control, std::string_view text) {
  // A string_view need not end in a zero, which SetWindowTextA relies on, so the text is copied
  // first.
  const std::string caption(text);
  SetWindowTextA(item(control), caption.c_str());
}

void DialogWindowControls::setHexHeaderVisible(bool visible) {
  ShowWindow(item(ControlId::HexHeader), visible ? SW_SHOW : SW_HIDE);
}

void DialogWindowControls::setTitle(std::string_view text) {
  const std::string title(text);
  SetWindowTextA(dialog_, title.c_str());
}

WindowRect DialogWindowControls::windowRect() const {
  RECT r{};
  GetWindowRect(dialog_, &r);
  // Win32 gives edges, WindowRect holds a size: left 100 and right 740 become width 640, the form
  // moveWindow takes back.
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void DialogWindowControls::moveWindow(const WindowRect& rect) {
  MoveWindow(dialog_, rect.left, rect.top, rect.width, rect.height, TRUE);
}

ScreenSize DialogWindowControls::screenSize() const {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// Posted, not sent: the close request then runs after the click that asked
// for it has been handled, never inside it.
void DialogWindowControls::requestClose() { PostMessageA(dialog_, WM_CLOSE, 0, 0); }

void DialogWindowControls::endDialog(int result) { EndDialog(dialog_, result); }

}  // namespace korvatex::win32
