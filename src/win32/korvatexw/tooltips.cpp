#include "win32/korvatexw/tooltips.h"

#include <commctrl.h>

#include "text/messages.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace korvatex::app {

ButtonTooltips::ButtonTooltips(HWND dialog, HINSTANCE instance)
    : dialog_(dialog),
      window_(CreateWindowExW(
          WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP | TTS_BALLOON,
          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, instance, nullptr)) {
  SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  addTool(IDC_INFO_BUTTON, text::kTipInfo);
  addTool(IDC_LOAD_BUTTON, text::kTipLoad);
  addTool(IDC_SWITCH_BUTTON, text::kTipSwitch);
  addTool(IDC_CONVERT_BUTTON, text::kTipConvert);
  addTool(IDC_EXIT_BUTTON, text::kTipExit);
}

ButtonTooltips::~ButtonTooltips() {
  if (IsWindow(window_)) DestroyWindow(window_);
}

// The record's size is that of its second version: every comctl32 from 5.80
// on, with or without a common-controls manifest, accepts it, while the
// headers' full size is refused by the versions before 6. The tooltip copies
// the text.
void ButtonTooltips::addTool(int button, const char* text) {
  std::wstring wide = win32::fromUtf8(text);
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = dialog_;
  tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(dialog_, button));
  tool.lpszText = wide.data();
  SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace korvatex::app
