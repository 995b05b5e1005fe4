// The dialog procedure of the main window TOKENIZER.
#pragma once

#include <windows.h>

#include <string>

namespace korvatex::app {

// What the entry point hands to the dialog through WM_INITDIALOG.
struct DialogStart {
  HINSTANCE instance = nullptr;
  std::string programDirectory;
};

// Answers WM_INITDIALOG (TRUE: the focus goes to "Laden GSB"), WM_CLOSE and
// WM_COMMAND; FALSE for every other message.
INT_PTR CALLBACK mainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace korvatex::app
