/*
 * Shows a message in a modal box: the UTF-8 texts are widened, the style picks buttons and icon,
 * and the button pressed comes back as the answer.
 */
#include "win32/message_box_service.h"

#include "win32/wide_text.h"

namespace korvatex::win32 {

UINT MessageBoxService::boxStyle(MessageStyle style) {
  switch (style) {
    case MessageStyle::Plain:
      return MB_OK;
    case MessageStyle::Warning:
      return MB_OK | MB_ICONEXCLAMATION;
    case MessageStyle::Information:
      return MB_OK | MB_ICONINFORMATION;
    case MessageStyle::Question:
      // The third button, Cancel, is the default, so Enter pressed without a choice answers
      // Cancel, not Yes.
      return MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3;
  }
  return MB_OK;
}

MessageAnswer MessageBoxService::showMessage(MessageOwner owner, std::string_view text,
                                             std::string_view caption, MessageStyle style) {
  const std::wstring body = fromUtf8(text);
  const std::wstring title = fromUtf8(caption);
  // Without an owner the main window is not disabled while the box is open.
  const HWND ownerWindow = owner == MessageOwner::MainWindow ? mainWindow_ : nullptr;
  switch (MessageBoxW(ownerWindow, body.c_str(), title.c_str(), boxStyle(style))) {
    case IDOK:
      return MessageAnswer::Ok;
    case IDYES:
      return MessageAnswer::Yes;
    case IDNO:
      return MessageAnswer::No;
    default:
      return MessageAnswer::Cancel;  // Cancel, Escape, the close box, or a failed box
  }
}

}  // namespace korvatex::win32
