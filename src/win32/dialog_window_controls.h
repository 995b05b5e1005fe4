// The main dialog's window and controls over user32.
#pragma once

#include <windows.h>

#include "window/dialog_controls.h"

namespace korvatex::win32 {

class DialogWindowControls final : public DialogControls {
 public:
  explicit DialogWindowControls(HWND dialog) : dialog_(dialog) {}

  void setEnabled(ControlId control, bool enabled) override;
  void setCaption(ControlId control, std::string_view text) override;
  void setHexHeaderVisible(bool visible) override;
  void setTitle(std::string_view text) override;
  WindowRect windowRect() const override;
  WindowLayout layout() const override;
  void moveWindow(const WindowRect& rect) override;
  ScreenSize screenSize() const override;
  void requestClose() override;
  void endDialog(int result) override;

 private:
  HWND item(ControlId control) const { return GetDlgItem(dialog_, static_cast<int>(control)); }
  RECT childRect(HWND child) const;

  HWND dialog_;
};

}  // namespace korvatex::win32
