// The main dialog's window and controls over user32.
#pragma once

#include <windows.h>

#include <optional>

#include "window/dialog_controls.h"

namespace korvatex::win32 {

class DialogWindowControls final : public DialogControls {
 public:
  explicit DialogWindowControls(HWND dialog) : dialog_(dialog) {}

  // The control id of a button in the dialog template, and the button of a
  // control id (none for the other controls, Escape's IDCANCEL among them).
  static int controlIdOf(Button button);
  static std::optional<Button> buttonOf(int controlId);

  void setEnabled(Button button, bool enabled) override;
  void setCaption(Button button, std::string_view text) override;
  void setHexHeaderVisible(bool visible) override;
  void setTitle(std::string_view text) override;
  WindowRect windowRect() const override;
  WindowLayout layout() const override;
  void moveWindow(const WindowRect& rect) override;
  ScreenSize screenSize() const override;
  void requestClose() override;
  void endDialog(int result) override;

 private:
  HWND item(int controlId) const { return GetDlgItem(dialog_, controlId); }
  RECT childRect(HWND child) const;

  HWND dialog_;
};

}  // namespace korvatex::win32
