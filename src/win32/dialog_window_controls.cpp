#include "win32/dialog_window_controls.h"

#include <algorithm>
#include <string>

#include "win32/resource_ids.h"
#include "win32/status_window_status_bar.h"
#include "win32/wide_text.h"

namespace korvatex::win32 {
namespace {

// Each button with its control id in the dialog template.
struct ButtonId {
  Button button;
  int id;
};
constexpr ButtonId kButtonIds[] = {
    {Button::Info, IDC_INFO_BUTTON},     {Button::Load, IDC_LOAD_BUTTON},
    {Button::Switch, IDC_SWITCH_BUTTON}, {Button::Convert, IDC_CONVERT_BUTTON},
    {Button::Exit, IDC_EXIT_BUTTON},
};

}  // namespace

int DialogWindowControls::controlIdOf(Button button) {
  for (const ButtonId& b : kButtonIds)
    if (b.button == button) return b.id;
  return 0;
}

std::optional<Button> DialogWindowControls::buttonOf(int controlId) {
  for (const ButtonId& b : kButtonIds)
    if (b.id == controlId) return b.button;
  return std::nullopt;
}

void DialogWindowControls::setEnabled(Button button, bool enabled) {
  EnableWindow(item(controlIdOf(button)), enabled ? TRUE : FALSE);
}

void DialogWindowControls::setCaption(Button button, std::string_view text) {
  SetWindowTextW(item(controlIdOf(button)), fromUtf8(text).c_str());
}

void DialogWindowControls::setHexHeaderVisible(bool visible) {
  ShowWindow(item(IDC_HEX_HEADER), visible ? SW_SHOW : SW_HIDE);
}

void DialogWindowControls::setTitle(std::string_view text) {
  SetWindowTextW(dialog_, fromUtf8(text).c_str());
}

WindowRect DialogWindowControls::windowRect() const {
  RECT r{};
  GetWindowRect(dialog_, &r);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// A child's rectangle in the main window's client coordinates.
RECT DialogWindowControls::childRect(HWND child) const {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Measured, not computed from the template: the dialog units depend on the
// font the system found for "COURIER NEW", and pixels on the DPI.
WindowLayout DialogWindowControls::layout() const {
  WindowLayout l;
  RECT client{};
  GetClientRect(dialog_, &client);
  l.clientHeight = client.bottom - client.top;
  bool first = true;
  for (const ButtonId& b : kButtonIds) {
    const RECT r = childRect(item(b.id));
    l.buttonRowTop = first ? r.top : std::min<int>(l.buttonRowTop, r.top);
    l.buttonRowBottom = first ? r.bottom : std::max<int>(l.buttonRowBottom, r.bottom);
    first = false;
  }
  l.paneBottom = childRect(item(IDC_LISTING_PANE)).bottom;
  RECT status{};
  if (GetWindowRect(GetDlgItem(dialog_, IDC_STATUS_BAR), &status))
    l.statusBarHeight = status.bottom - status.top;
  return l;
}

void DialogWindowControls::moveWindow(const WindowRect& rect) {
  MoveWindow(dialog_, rect.left, rect.top, rect.width, rect.height, TRUE);
}

ScreenSize DialogWindowControls::screenSize() const {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// Posted, not sent: the close request then runs after the click that asked
// for it has been handled, never inside it.
void DialogWindowControls::requestClose() { PostMessageW(dialog_, WM_CLOSE, 0, 0); }

void DialogWindowControls::endDialog(int result) { EndDialog(dialog_, result); }

}  // namespace korvatex::win32
