/*
 * Drives another process's windows from outside: windows are found by process id and class, asked
 * with messages, and polled until they appear or vanish. Texts come back as UTF-16 and leave as
 * UTF-8. Where Windows does not carry a message's pointer between processes, a RemoteBuffer holds
 * the data inside the program: write the input, send the message, then read the answer. A wait
 * that runs out mostly ends the case with CaseFailure, though sync and wideWindowText return
 * quietly instead.
 */
#include "remote.h"

#include <commctrl.h>

#include <cstring>

#include "win32/resource_ids.h"

namespace driver {
namespace {

// Travels through the LPARAM of EnumWindows. The enumeration finishes before EnumWindows returns,
// so a query on the caller's stack lives long enough.
struct EnumQuery {
  DWORD processId;
  const char* windowClass;
  std::vector<HWND> found;
};

// Tooltip windows are hidden while no tip shows: this one takes hidden
// windows too.
BOOL CALLBACK collectAnyWindow(HWND window, LPARAM param) {
  auto* query = reinterpret_cast<EnumQuery*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == query->processId && className(window) == query->windowClass) query->found.push_back(window);
  return TRUE;
}

// Skips windows that are not shown yet, so a dialog still being created stays unfound until it
// becomes visible. Returning TRUE continues the enumeration; FALSE would stop it at the first
// match.
BOOL CALLBACK collectWindow(HWND window, LPARAM param) {
  auto* query = reinterpret_cast<EnumQuery*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == query->processId && IsWindowVisible(window) && className(window) == query->windowClass)
    query->found.push_back(window);
  return TRUE;
}

// A zero from SendMessageTimeoutA means failure or timeout; the window's own answer arrives in
// result. An answer of 0 is therefore no error here.
LRESULT sendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_BLOCK, kWaitMs, &result))
    throw CaseFailure("the program did not answer message " + std::to_string(message));
  return static_cast<LRESULT>(result);
}

// Converts in two passes: the first only counts the UTF-16 units, the second fills the string.
// Empty input returns early because MultiByteToWideChar rejects a length of 0. With the length
// given, no terminator is counted and zeros inside the text survive.
std::wstring decode(UINT codePage, const std::string& bytes) {
  if (bytes.empty()) return {};
  const int size = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), size);
  return out;
}

}  // namespace

std::string toUtf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), size, nullptr,
                      nullptr);
  return out;
}

std::wstring toWide(const std::string& utf8) { return decode(CP_UTF8, utf8); }

// Goes through UTF-16: the byte FC becomes U+00FC and then the two bytes C3 BC.
std::string fromCp1252(const std::string& bytes) { return toUtf8(decode(1252, bytes)); }

// Gives an empty text on a timeout instead of throwing. The reported length may exceed the real
// one, so the string is cut to the units actually copied, which leave out the terminator.
std::wstring wideWindowText(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_BLOCK, kWaitMs, &length)) return {};
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_BLOCK,
                      kWaitMs, &copied);
  text.resize(copied);
  return text;
}

std::string windowText(HWND window) { return toUtf8(wideWindowText(window)); }

std::string className(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof(name));
  return name;
}

std::vector<HWND> topWindows(DWORD processId, const char* windowClass) {
  EnumQuery query{processId, windowClass, {}};
  EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&query));
  return query.found;
}

// Looks once before checking the clock, so a window already there costs no delay. The unsigned
// subtraction stays right when the tick count wraps: from FFFFFFF0 to 00000010 it gives 32 ms.
HWND waitFor(const std::function<HWND()>& find, const std::string& what) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (HWND window = find()) return window;
    if (GetTickCount() - start > kWaitMs) throw CaseFailure("timed out waiting for " + what);
    Sleep(10);
  }
}

void waitGone(HWND window, const std::string& what) {
  const DWORD start = GetTickCount();
  while (IsWindow(window) && IsWindowVisible(window)) {
    if (GetTickCount() - start > kWaitMs) throw CaseFailure("timed out waiting for " + what + " to close");
    Sleep(10);
  }
}

// WM_NULL does nothing in the window; only its answer matters. A timeout is ignored, so returning
// does not prove that the program is idle.
void sync(HWND window) {
  DWORD_PTR ignored = 0;
  if (IsWindow(window)) SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, kWaitMs, &ignored);
}

// The address is valid only inside the other process, so the driver must reach it through write
// and read. The process handle is borrowed and must stay open until the destructor has run.
RemoteBuffer::RemoteBuffer(HANDLE process, std::size_t size)
    : process_(process),
      base_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
  if (!base_) throw CaseFailure("VirtualAllocEx failed");
}

// MEM_RELEASE demands a size of 0 and the exact base address; it frees the whole allocation.
RemoteBuffer::~RemoteBuffer() { VirtualFreeEx(process_, base_, 0, MEM_RELEASE); }

// A partial transfer counts as a failure, here and in read. The range from offset must lie within
// the size given to the constructor.
void RemoteBuffer::write(std::size_t offset, const void* data, std::size_t size) {
  SIZE_T done = 0;
  if (!WriteProcessMemory(process_, address(offset), data, size, &done) || done != size)
    throw CaseFailure("WriteProcessMemory failed");
}

void RemoteBuffer::read(std::size_t offset, void* data, std::size_t size) const {
  SIZE_T done = 0;
  if (!ReadProcessMemory(process_, address(offset), data, size, &done) || done != size)
    throw CaseFailure("ReadProcessMemory failed");
}

Program::Program(const std::string& exePath) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  // CreateProcessW may modify the command line, so it needs a writable string of its own. The
  // quotes keep a path with blanks together as one argument.
  std::wstring commandLine = L"\"" + toWide(exePath) + L"\"";
  if (!CreateProcessW(toWide(exePath).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &info_))
    throw CaseFailure("cannot start " + exePath + ", error " + std::to_string(GetLastError()));
  dialog_ = waitFor(
      [this] {
        // #32770 is the system's class for every dialog, message boxes included, so the caption
        // must also begin with KORVATEX. The search is limited to position 0, which makes it a
        // prefix test.
        for (HWND w : topWindows(processId(), "#32770"))
          if (windowText(w).rfind("KORVATEX", 0) == 0) return w;
        return HWND{};
      },
      "the main window");
  sync(dialog_);
}

Program::~Program() {
  if (running()) {
    // Termination is only requested here; the wait that follows lets the process really end before
    // its handles are closed.
    TerminateProcess(info_.hProcess, 99);
    WaitForSingleObject(info_.hProcess, kWaitMs);
  }
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

void Program::click(int id) {
  HWND button = item(id);
  if (!button) throw CaseFailure("no control " + std::to_string(id));
  if (!IsWindowEnabled(button)) throw CaseFailure("control " + std::to_string(id) + " is disabled");
  postCommand(id);
}

// Sent, not posted: a message sent from another thread is handled before
// any posted one, so a WM_NULL sent behind a posted click could be answered
// before the click had even been taken from the queue, and the case would
// read the window as it was before the click. Messages sent by one thread
// are handled in order, so the WM_NULL sent behind this one is answered once
// the click's handler has returned or has entered a modal loop (which
// handles sent messages). A notification does not wait for the handler, so
// a click that opens a message box does not block the driver.
void Program::postCommand(int id, int notification) {
  if (!SendNotifyMessageW(dialog_, WM_COMMAND, MAKEWPARAM(id, notification),
                          reinterpret_cast<LPARAM>(item(id))))
    throw CaseFailure("the command " + std::to_string(id) + " could not be sent");
  sync(dialog_);
}

HWND Program::findBox() const {
  for (HWND w : topWindows(processId(), "#32770"))
    if (w != dialog_) return w;
  return nullptr;
}

HWND Program::waitForBox(const std::string& what) const {
  return waitFor([this] { return findBox(); }, what);
}

// The exact title tells the file dialog from a message box of the same class.
HWND Program::waitForFileDialog(const std::string& title) const {
  return waitFor(
      [this, &title] {
        for (HWND w : topWindows(processId(), "#32770"))
          if (w != dialog_ && windowText(w) == title) return w;
        return HWND{};
      },
      "the file dialog \"" + title + "\"");
}

// A wait of 0 ms only tests the handle, which becomes signaled when the process ends.
bool Program::running() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }

DWORD Program::waitForExit() {
  if (WaitForSingleObject(info_.hProcess, kWaitMs) != WAIT_OBJECT_0)
    throw CaseFailure("the program did not end");
  DWORD code = 0;
  GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

std::vector<std::string> Program::paneLines() const {
  HWND pane = item(IDC_LISTING_PANE);
  const LRESULT count = sendWithin(pane, LB_GETCOUNT, 0, 0);
  std::vector<std::string> lines;
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageW(pane, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    // Windows copies list box texts between processes itself, so a local buffer works here. A
    // failed read gives an empty line, which keeps the later lines at their index.
    const LRESULT copied =
        SendMessageW(pane, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied < 0 ? 0 : static_cast<std::size_t>(copied));
    lines.push_back(toUtf8(text));
  }
  return lines;
}

HWND Program::statusWindow() const { return GetDlgItem(dialog_, IDC_STATUS_BAR); }

std::string Program::statusText(int part) const {
  HWND status = statusWindow();
  if (!status) throw CaseFailure("no status window 200");
  constexpr std::size_t kUnits = 2048;
  RemoteBuffer buffer(process(), (kUnits + 1) * sizeof(wchar_t));
  const wchar_t none = 0;
  // A part for which the program writes no text then reads as empty, not as leftover memory.
  buffer.write(0, &none, sizeof(none));
  sendWithin(status, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(buffer.address()));
  // One unit more than is read: the last one stays zero, so the search below always finds an end.
  std::wstring text(kUnits + 1, L'\0');
  buffer.read(0, text.data(), kUnits * sizeof(wchar_t));
  text.resize(text.find(L'\0'));
  return toUtf8(text);
}

// The edges are client coordinates of the status bar; -1 means that the part reaches to its right
// border.
std::vector<int> Program::statusRightEdges() const {
  RemoteBuffer buffer(process(), 256);
  const LRESULT parts =
      sendWithin(statusWindow(), SB_GETPARTS, 16, reinterpret_cast<LPARAM>(buffer.address()));
  std::vector<int> edges(static_cast<std::size_t>(parts < 0 ? 0 : parts));
  if (!edges.empty()) buffer.read(0, edges.data(), edges.size() * sizeof(int));
  return edges;
}

// GetFocus would see only the driver's own thread, so the program's first thread is queried. If
// that fails, the zeroed structure yields null.
HWND Program::focusedWindow() const {
  GUITHREADINFO gui{};
  gui.cbSize = sizeof(gui);
  GetGUIThreadInfo(threadId(), &gui);
  return gui.hwndFocus;
}

RECT Program::windowRect() const {
  RECT r{};
  GetWindowRect(dialog_, &r);
  return r;
}

RECT Program::clientRect() const {
  RECT r{};
  GetClientRect(dialog_, &r);
  // Treats the rectangle as two points: a client area of 400 by 300 whose origin is at (100, 50)
  // on the screen becomes 100, 50, 500, 350.
  MapWindowPoints(dialog_, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

RECT Program::childRect(HWND child) const {
  RECT r{};
  GetWindowRect(child, &r);
  return r;
}

// The owner check passes over tooltips of the same process that belong to other windows.
HWND Program::tooltipWindow() const {
  EnumQuery query{processId(), TOOLTIPS_CLASSA, {}};
  EnumWindows(collectAnyWindow, reinterpret_cast<LPARAM>(&query));
  for (HWND w : query.found)
    if (GetWindow(w, GW_OWNER) == dialog_) return w;
  return nullptr;
}

std::vector<Program::Tool> Program::tools() const {
  HWND tip = tooltipWindow();
  if (!tip) throw CaseFailure("no tooltip window owned by the main window");
  const LRESULT count = sendWithin(tip, TTM_GETTOOLCOUNT, 0, 0);
  // The buffer holds the structure at 0 and its text at 1024. The 499 units read below take 998
  // bytes and end at 2022, inside the 2048.
  constexpr std::size_t kTextOffset = 1024;
  RemoteBuffer buffer(process(), 2048);
  std::vector<Tool> found;
  for (LRESULT i = 0; i < count; ++i) {
    TOOLINFOW tool{};
    // This size leaves out the structure's last field, which older common controls do not know;
    // they refuse a larger size.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.lpszText = reinterpret_cast<wchar_t*>(buffer.address(kTextOffset));
    const wchar_t none = 0;
    // Cleared for each tool, so that one without text does not show the text of the tool before
    // it.
    buffer.write(kTextOffset, &none, sizeof(none));
    // Copied as raw bytes, so driver and program must agree on the pointer size.
    buffer.write(0, &tool, sizeof(tool));
    if (!sendWithin(tip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.address())))
      throw CaseFailure("TTM_ENUMTOOLSW failed for tool " + std::to_string(i));
    buffer.read(0, &tool, sizeof(tool));
    std::wstring text(500, L'\0');
    buffer.read(kTextOffset, text.data(), (text.size() - 1) * sizeof(wchar_t));
    text.resize(text.find(L'\0'));
    found.push_back({tool.uFlags, tool.hwnd, tool.uId, toUtf8(text)});
  }
  return found;
}

MessageBoxView readMessageBox(HWND box) {
  MessageBoxView view{};
  view.window = box;
  view.caption = windowText(box);
  view.text = windowText(GetDlgItem(box, 0xFFFF));
  view.owned = GetWindow(box, GW_OWNER) != nullptr;
  HWND icon = GetDlgItem(box, 0x0440);
  view.iconShown = icon && IsWindowVisible(icon) && SendMessageA(icon, STM_GETICON, 0, 0) != 0;
  // The buttons are listed in this fixed order, whatever their order on the screen.
  for (int id : {IDOK, IDYES, IDNO, IDCANCEL}) {
    HWND button = GetDlgItem(box, id);
    if (!button || !IsWindowVisible(button)) continue;
    view.buttons.push_back(id);
    // The low four bits hold the button type: 0x50010001 & 0x0F gives 1, which is
    // BS_DEFPUSHBUTTON.
    if ((GetWindowLongA(button, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) view.defaultButton = id;
  }
  return view;
}

// Posted, so the driver is not held up by what the button sets off. A box that stays open fails
// the case after kWaitMs.
void press(HWND box, int button) {
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
  waitGone(box, "the box");
}

void chooseFile(HWND fileDialog, const std::string& path) {
  HWND name = GetDlgItem(fileDialog, 0x47C);        // cmb13, the file name
  if (!name) name = GetDlgItem(fileDialog, 0x480);  // edt1, older layouts
  if (!name) throw CaseFailure("the file dialog has no name field");
  // Windows carries WM_SETTEXT across processes, so the local string suffices; the wide form keeps
  // letters outside the ANSI code page.
  SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(toWide(path).c_str()));
  press(fileDialog, IDOK);
}

}  // namespace driver
