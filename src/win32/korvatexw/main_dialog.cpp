#include "win32/korvatexw/main_dialog.h"

#include <memory>

#include "win32/common_file_dialogs.h"
#include "win32/dialog_window_controls.h"
#include "win32/korvatexw/tooltips.h"
#include "win32/listbox_listing_pane.h"
#include "win32/message_box_service.h"
#include "win32/resource_ids.h"
#include "win32/status_window_status_bar.h"
#include "win32/win32_file_system.h"
#include "window/main_window.h"

namespace korvatex::app {

namespace {

// A picture from the resources on a picture button; the bitmap is deleted
// with the window.
class ButtonPicture {
 public:
  ButtonPicture(HWND dialog, HINSTANCE instance, int button, int bitmap)
      : bitmap_(LoadBitmapW(instance, MAKEINTRESOURCEW(bitmap))) {
    SendDlgItemMessageW(dialog, button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap_));
  }
  ~ButtonPicture() {
    if (bitmap_) DeleteObject(bitmap_);
  }
  ButtonPicture(const ButtonPicture&) = delete;
  ButtonPicture& operator=(const ButtonPicture&) = delete;

 private:
  HBITMAP bitmap_;
};

// Everything that lives as long as the main window, in the order of the
// initialisation.
class MainDialog {
 public:
  MainDialog(HWND dialog, const DialogStart& start)
      : info_(dialog, start.instance, IDC_INFO_BUTTON, IDB_QUESTION_MARK),
        exit_(dialog, start.instance, IDC_EXIT_BUTTON, IDB_EXIT_SIGN),
        tooltips_(dialog, start.instance),
        status_(dialog, start.instance),
        controls_(dialog),
        pane_(GetDlgItem(dialog, IDC_LISTING_PANE)),
        messages_(dialog),
        dialogs_(dialog),
        window_(MainWindowServices{controls_, pane_, status_, messages_, dialogs_, fs_},
                start.programDirectory) {
    window_.initialise();
  }

  MainWindow& window() { return window_; }

 private:
  ButtonPicture info_;
  ButtonPicture exit_;
  ButtonTooltips tooltips_;
  win32::StatusWindowStatusBar status_;
  win32::DialogWindowControls controls_;
  win32::ListBoxListingPane pane_;
  win32::MessageBoxService messages_;
  win32::CommonFileDialogs dialogs_;
  win32::Win32FileSystem fs_;
  MainWindow window_;
};

// The one main window of the process.
std::unique_ptr<MainDialog> mainDialog;

}  // namespace

INT_PTR CALLBACK mainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      mainDialog = std::make_unique<MainDialog>(dialog, *reinterpret_cast<const DialogStart*>(lParam));
      return TRUE;
    case WM_CLOSE:
      if (mainDialog) {
        mainDialog->window().close();
        mainDialog.reset();
      }
      return TRUE;
    case WM_COMMAND:
      // Only a click on a button counts: other notifications, and commands
      // that name no button (Escape's IDCANCEL among them), do nothing.
      if (mainDialog && HIWORD(wParam) == BN_CLICKED)
        if (const std::optional<Button> button = win32::DialogWindowControls::buttonOf(LOWORD(wParam)))
          mainDialog->window().click(*button);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace korvatex::app
