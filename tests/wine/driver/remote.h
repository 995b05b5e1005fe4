// Access to a running korvatexw.exe from the test driver: starting it,
// finding its windows, clicking by control id, and reading back texts that
// Windows does not carry between processes by itself (status bar parts,
// tooltip tools), through memory placed in the program.
#pragma once

#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace driver {

// Ends the current case at once.
struct CaseFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Texts are compared as UTF-8: read from the program through the wide
// messages, and the pane's code page 1252 lines as `korvatex list
// --text=cp1252` writes them converted by the system's own 1252 table,
// whatever the ANSI code page of the prefix.
std::string fromCp1252(const std::string& bytes);
std::string toUtf8(const std::wstring& wide);
std::wstring toWide(const std::string& utf8);

// A case that cannot run here; reported as skipped with the reason.
struct CaseSkipped : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// How long any one wait may take before the case fails. Generous: a loaded
// CI machine under Wine is slow, and no result depends on it.
inline constexpr DWORD kWaitMs = 20000;

// A window's text as the wide message gives it, and as UTF-8.
std::wstring wideWindowText(HWND window);
std::string windowText(HWND window);
std::string className(HWND window);

// Visible top-level windows of the process with the class name.
std::vector<HWND> topWindows(DWORD processId, const char* windowClass);
// Waits until find returns a window; CaseFailure with what after kWaitMs.
HWND waitFor(const std::function<HWND()>& find, const std::string& what);
// Waits until the window is gone or hidden.
void waitGone(HWND window, const std::string& what);

// Lets the program finish what it is doing: returns once the window's
// thread has handled everything before, or has entered a modal loop.
void sync(HWND window);

// Memory in another process, for messages whose pointers Windows does not
// translate between processes.
class RemoteBuffer {
 public:
  RemoteBuffer(HANDLE process, std::size_t size);
  ~RemoteBuffer();
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;

  char* address(std::size_t offset = 0) const { return static_cast<char*>(base_) + offset; }
  void write(std::size_t offset, const void* data, std::size_t size);
  void read(std::size_t offset, void* data, std::size_t size) const;

 private:
  HANDLE process_;
  void* base_;
};

// One instance of the program under test.
class Program {
 public:
  explicit Program(const std::string& exePath);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  DWORD processId() const { return info_.dwProcessId; }
  DWORD threadId() const { return info_.dwThreadId; }
  HANDLE process() const { return info_.hProcess; }
  HWND dialog() const { return dialog_; }
  HWND item(int id) const { return GetDlgItem(dialog_, id); }

  // Clicks the control, after checking that it is enabled (the command
  // would reach a disabled button too), and returns once the click has been
  // handled or its handler has entered a modal loop.
  void click(int id);
  // The same without the enabled check.
  void postCommand(int id, int notification = BN_CLICKED);

  // The message box or file dialog of this process that is open now.
  HWND findBox() const;
  HWND waitForBox(const std::string& what) const;
  HWND waitForFileDialog(const std::string& title) const;
  bool running() const;
  // The exit code once the process has ended; CaseFailure after kWaitMs.
  DWORD waitForExit();

  // Texts of the list box, status bar parts, the focused window.
  std::vector<std::string> paneLines() const;
  std::string statusText(int part) const;
  std::vector<int> statusRightEdges() const;
  HWND statusWindow() const;
  HWND focusedWindow() const;
  RECT windowRect() const;
  // The client area and a child's rectangle, on the screen.
  RECT clientRect() const;
  RECT childRect(HWND child) const;

  struct Tool {
    UINT flags;
    HWND owner;
    UINT_PTR id;
    std::string text;
  };
  HWND tooltipWindow() const;
  std::vector<Tool> tools() const;

 private:
  PROCESS_INFORMATION info_{};
  HWND dialog_ = nullptr;
};

// A message box as the user sees it.
struct MessageBoxView {
  HWND window;
  std::string caption;
  std::string text;
  bool owned;                // owned by a window (the main window), or by none
  bool iconShown;            // an icon is shown beside the text
  std::vector<int> buttons;  // IDOK, IDYES, IDNO, IDCANCEL present
  int defaultButton;         // the button with the default style, 0 if none
};
MessageBoxView readMessageBox(HWND box);
// Presses a button of a message box or dialog and waits until it is gone.
void press(HWND box, int button);

// Puts a path into a file dialog's name field and confirms it.
void chooseFile(HWND fileDialog, const std::string& path);

}  // namespace driver
