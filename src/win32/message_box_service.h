// Message boxes through MessageBoxW, owned by the main window or by none.
#pragma once

#include <windows.h>

#include "io/message_service.h"

namespace korvatex::win32 {

class MessageBoxService final : public MessageService {
 public:
  explicit MessageBoxService(HWND mainWindow) : mainWindow_(mainWindow) {}
  MessageAnswer showMessage(MessageOwner owner, std::string_view text, std::string_view caption,
                            MessageStyle style) override;

 private:
  // The MessageBoxW style bits of a message style.
  static UINT boxStyle(MessageStyle style);
  HWND mainWindow_;
};

}  // namespace korvatex::win32
