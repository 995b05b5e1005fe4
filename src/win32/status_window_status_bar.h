// The status bar as a common-controls status window (IDC_STATUS_BAR): four parts
// whose right edges lie at 120, 200 and 450 pixels, the last one reaching to
// the window's edge, no sizing grip.
#pragma once

#include <windows.h>

#include "window/status_bar.h"

namespace korvatex::win32 {

class StatusWindowStatusBar final : public StatusBar {
 public:
  // Creates the status window along the bottom edge of parent, all fields empty.
  StatusWindowStatusBar(HWND parent, HINSTANCE instance);
  ~StatusWindowStatusBar() override;
  StatusWindowStatusBar(const StatusWindowStatusBar&) = delete;
  StatusWindowStatusBar& operator=(const StatusWindowStatusBar&) = delete;

  void setField(StatusField field, std::string_view text) override;
  void realign() override;

 private:
  HWND window_;
};

}  // namespace korvatex::win32
