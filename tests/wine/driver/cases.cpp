#include "cases.h"

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli_cases.h"
#include "fixtures.h"
#include "remote.h"
#include "win32/resource_ids.h"

namespace driver {
namespace {

// Control ids of the dialog TOKENIZER, as the program defines them.
constexpr int kExit = IDC_EXIT_BUTTON;
constexpr int kPane = IDC_LISTING_PANE;
constexpr int kConvert = IDC_CONVERT_BUTTON;
constexpr int kLoad = IDC_LOAD_BUTTON;
constexpr int kHexHeader = IDC_HEX_HEADER;
constexpr int kSwitch = IDC_SWITCH_BUTTON;
constexpr int kInfo = IDC_INFO_BUTTON;

// The program's texts, written out here on their own so that a changed text
// in the program shows up as a failure; compared as UTF-8, read from the
// program through the wide messages.
const std::string kTitle = "KORVATEX - BASIC-Konverter V.0.7";
const std::string kNoFile = "(keine Datei geladen)";
const std::string kOpenTitle = "Datei auswählen:";
const std::string kSaveTitle = "Speichern BASIC-5-Programm";
const std::string kSpacing =
    "Zur besseren Erkennung werden nun Leerzeichen\rzwischen den Schlüsselworten eingefügt...";
const std::string kNoLineNumber = "Keine Zeilennummer, Zeile 2";
const std::string kAskReadAsAc1 =
    "AC1-BASIC-6-Befehl CURSOR in Zeile 1, den GS-Basic nicht kennt\r\rAls AC1-BASIC-6-Text lesen?";
const std::string kAlreadyAc1 = "Schon ein AC1-BASIC-Programm, wird nicht konvertiert!";
const std::string kNotRecognised = "Keine tokenisierte Basic-Datei,\n\rnicht geladen!";
const std::string kTooLong = "Datei zu lang (max. 64KB)!";
const std::string kDone = "Speichern als BASIC.5-Datei erledigt:\r\n\r\n";
const std::string kExists = "\r\n\r\nDatei schon vorhanden, überschreiben?";
const std::string kOutputIsInput = "Ausgabe wäre die Eingabedatei, nicht geschrieben:\r\n\r\n";
const std::string kInfoText =
    "KORVATEX - BASIC-Konverter V.0.7\r\r"
    "Konvertiert 'Grafik-Sound-Basic'-Programm in 'AC1-BASIC6'\r"
    "Quelle: tokenisiertes Programm oder ASCII-Listing\r\r"
    "Entwickelt von den KORVATEX-Entwicklern für die AC1-Gemeinde\r\r"
    "Keine Haftung für durch die Anwendung des Programmes\r"
    "eventuell entstehende unmittelbare oder mittelbare Schäden!";

// Bytes as a readable literal for failure reports.
std::string shown(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out + "\"";
}

void expect(Failures& f, bool condition, const std::string& what) {
  if (!condition) f.push_back(what);
}

void expectText(Failures& f, const std::string& actual, const std::string& expected,
                const std::string& what) {
  if (actual != expected) f.push_back(what + ": got " + shown(actual) + ", expected " + shown(expected));
}

void expectNumber(Failures& f, long long actual, long long expected, const std::string& what) {
  if (actual != expected)
    f.push_back(what + ": got " + std::to_string(actual) + ", expected " + std::to_string(expected));
}

// Paths are UTF-8.
std::optional<std::string> readFile(const std::string& path) {
  HANDLE file = CreateFileW(toWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD got = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  CloseHandle(file);
  bytes.resize(got);
  return bytes;
}

std::string require(const std::optional<std::string>& bytes, const std::string& path) {
  if (!bytes) throw CaseFailure("cannot read " + path);
  return *bytes;
}

void writeFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileW(toWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw CaseFailure("cannot write " + path);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

bool exists(const std::string& path) {
  return GetFileAttributesW(toWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The lines of a `korvatex list` or `korvatex hexdump` output: LF after each,
// code page 1252 bytes, as UTF-8.
std::vector<std::string> expectedLines(const Setup& s, const std::string& file) {
  const std::string bytes = require(readFile(s.fixtures + file), s.fixtures + file);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    lines.push_back(fromCp1252(bytes.substr(start, end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

void expectLines(Failures& f, const std::vector<std::string>& actual,
                 const std::vector<std::string>& expected, const std::string& what) {
  if (actual.size() != expected.size())
    f.push_back(what + ": " + std::to_string(actual.size()) + " lines, expected " +
                std::to_string(expected.size()));
  const std::size_t n = std::min(actual.size(), expected.size());
  for (std::size_t i = 0; i < n; ++i)
    if (actual[i] != expected[i]) {
      f.push_back(what + ", line " + std::to_string(i) + ": got " + shown(actual[i]) + ", expected " +
                  shown(expected[i]));
      return;
    }
}

// The names in the program's folder besides the program itself, UTF-8.
std::vector<std::string> outputsBesideProgram(const Setup& s) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(toWide(s.appDir + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = toUtf8(found.cFileName);
    if (name != "." && name != ".." && name != "korvatexw.exe") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// Removes the outputs that earlier cases left beside the program.
void removeOutputs(const Setup& s) {
  for (const std::string& name : outputsBesideProgram(s)) {
    const std::wstring path = toWide(s.appDir + name);
    if (!DeleteFileW(path.c_str())) RemoveDirectoryW(path.c_str());
  }
}

bool enabled(const Program& p, int id) { return IsWindowEnabled(p.item(id)) != FALSE; }
bool visible(const Program& p, int id) { return IsWindowVisible(p.item(id)) != FALSE; }
int height(const RECT& r) { return r.bottom - r.top; }

void expectCentred(Failures& f, const RECT& r, const std::string& when) {
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  expectNumber(f, r.left, GetSystemMetrics(SM_CXSCREEN) / 2 - w / 2, when + ": left edge");
  expectNumber(f, r.top, GetSystemMetrics(SM_CYSCREEN) / 2 - h / 2, when + ": top edge");
}

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "(" + string.
std::string shownRect(const RECT& r) {
  std::string text = "(";
  text += std::to_string(r.left);
  text += ",";
  text += std::to_string(r.top);
  text += ")-(";
  text += std::to_string(r.right);
  text += ",";
  text += std::to_string(r.bottom);
  text += ")";
  return text;
}

// The status bar along the bottom of the client area, on the screen, and
// no other visible control over any part of it (the template's status
// control 1002 among them).
RECT statusRect(Failures& f, const Program& p) {
  const RECT client = p.clientRect();
  const RECT status = p.childRect(p.statusWindow());
  expect(f, status.bottom == client.bottom && status.left == client.left && status.right == client.right,
         "the status bar " + shownRect(status) + " is not docked along the bottom of " + shownRect(client));
  expect(f, IsWindowVisible(p.statusWindow()), "the status bar is hidden");
  for (HWND child = GetWindow(p.dialog(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == p.statusWindow() || !IsWindowVisible(child)) continue;
    const RECT r = p.childRect(child);
    RECT overlap{};
    expect(f, !IntersectRect(&overlap, &r, &status),
           "control " + std::to_string(GetDlgCtrlID(child)) + " " + shownRect(r) + " covers the status bar " +
               shownRect(status));
  }
  return status;
}

// Every button lies whole inside the client area and above the status bar,
// with a margin below the row at least as wide as the one above it. The
// window is collapsed by the full 450 pixels unless that margin then ends
// exactly at the status bar.
void expectButtonRowClear(Failures& f, const Setup& s, const Program& p) {
  const RECT client = p.clientRect();
  const RECT status = statusRect(f, p);
  LONG rowTop = client.bottom;
  LONG rowBottom = client.top;
  for (int id : {kInfo, kLoad, kSwitch, kConvert, kExit}) {
    const RECT r = p.childRect(p.item(id));
    rowTop = std::min(rowTop, r.top);
    rowBottom = std::max(rowBottom, r.bottom);
    expect(
        f,
        r.left >= client.left && r.right <= client.right && r.top >= client.top && r.bottom <= client.bottom,
        "button " + std::to_string(id) + " " + shownRect(r) + " reaches out of the client area " +
            shownRect(client));
    expect(f, r.bottom <= status.top,
           "button " + std::to_string(id) + " " + shownRect(r) + " reaches under the status bar " +
               shownRect(status));
  }
  const LONG margin = rowTop - client.top;
  expect(f, rowBottom + margin <= status.top,
         "the button row's margin of " + std::to_string(margin) +
             " pixels reaches under the status bar: row ends at " + std::to_string(rowBottom) +
             ", status bar begins at " + std::to_string(status.top));
  expect(f, s.templateHeight > 450, "the template's height could not be measured");
  const int collapsed = height(p.windowRect());
  expect(f, collapsed == s.templateHeight - 450 || rowBottom + margin == status.top,
         "collapsed to " + std::to_string(collapsed) + " pixels from " + std::to_string(s.templateHeight) +
             ": neither by 450 nor to the button row's margin");
}

// Grown: the whole list box shows above the status bar, and the window grew
// by 430 pixels unless the list box then ends exactly at the status bar.
void expectPaneClear(Failures& f, const Program& p, int collapsedHeight) {
  const RECT pane = p.childRect(p.item(kPane));
  const RECT status = statusRect(f, p);
  expect(f, pane.bottom <= status.top,
         "the list box " + shownRect(pane) + " reaches under the status bar " + shownRect(status));
  const int grown = height(p.windowRect());
  expect(f, grown == collapsedHeight + 430 || pane.bottom == status.top,
         "grown from " + std::to_string(collapsedHeight) + " to " + std::to_string(grown) +
             " pixels: neither by 430 nor to the list box's bottom");
}

// Expects a message box with these texts; presses button afterwards.
MessageBoxView expectBox(Failures& f, Program& p, const std::string& caption, const std::string& text,
                         bool owned, bool icon, const std::vector<int>& buttons, int defaultButton,
                         int pressButton) {
  const MessageBoxView box = readMessageBox(p.waitForBox("a message box " + shown(text)));
  expectText(f, box.caption, caption, "box caption");
  expectText(f, box.text, text, "box text");
  expect(f, box.owned == owned, owned ? "the box has no owner" : "the box has an owner");
  expect(f, box.iconShown == icon, icon ? "the box shows no icon" : "the box shows an icon");
  expect(f, box.buttons == buttons, "the box has other buttons");
  expectNumber(f, box.defaultButton, defaultButton, "default button");
  press(box.window, pressButton);
  sync(p.dialog());
  return box;
}

void expectNoBox(Failures& f, const Program& p, const std::string& when) {
  if (HWND box = p.findBox()) {
    f.push_back(when + ": unexpected window " + shown(windowText(box)) + " with " +
                shown(windowText(GetDlgItem(box, 0xFFFF))));
    press(box, IDCANCEL);
  }
}

// Load through the open dialog.
void load(Program& p, const std::string& path) {
  p.click(kLoad);
  chooseFile(p.waitForFileDialog(kOpenTitle), path);
  sync(p.dialog());
}

void expectFields(Failures& f, const Program& p, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    expectText(f, p.statusText(static_cast<int>(i)), fields[i], "status field " + std::to_string(i));
}

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "\t" + string.
std::string lineCount(std::size_t n) {
  std::string text = "\t";
  text += std::to_string(n);
  text += " Zeilen";
  return text;
}

// Asks the suite script for a screenshot of the window and waits for it.
void screenshot(const Setup& s, const Program& p, const std::string& name) {
  if (s.shots.empty()) return;
  // Painting comes after the click's handling: paint everything now, then
  // give the X server a moment to show it. Only the picture depends on it.
  RedrawWindow(p.dialog(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  sync(p.dialog());
  Sleep(500);
  const RECT r = p.windowRect();
  const std::string request = s.shots + name + ".request";
  const std::string done = s.shots + name + ".done";
  DeleteFileW(toWide(done).c_str());
  writeFile(request + ".tmp", std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) +
                                  "+" + std::to_string(r.left) + "+" + std::to_string(r.top) + "\n");
  MoveFileW(toWide(request + ".tmp").c_str(), toWide(request).c_str());
  waitFor([&] { return exists(done) ? p.dialog() : HWND{}; }, "the screenshot " + name);
}

// ---------------------------------------------------------------- the cases

void startState(const Setup& s, Failures& f) {
  Program p(s.exe);
  for (int id : {kLoad, kExit, kInfo})
    expect(f, enabled(p, id), "control " + std::to_string(id) + " is disabled");
  for (int id : {kSwitch, kConvert})
    expect(f, !enabled(p, id), "control " + std::to_string(id) + " is enabled");
  expectText(f, windowText(p.item(kSwitch)), "Zeige Listing", "caption of 1006");
  const std::string title = windowText(p.dialog());
  expectText(f, title, kTitle, "title");
  for (unsigned char c : title)
    expect(f, c >= 0x20 && c != 0x7F, "the title holds the control character " + std::to_string(c));
  expectFields(f, p, {kNoFile, "", "", ""});
  expect(f, !visible(p, kPane), "the pane is shown");
  expect(f, !visible(p, kHexHeader), "the hex header is shown");
  expect(f, p.focusedWindow() == p.item(kLoad), "the focus is not on \"Laden GSB\"");

  expectButtonRowClear(f, s, p);
  expectCentred(f, p.windowRect(), "at start");

  HWND status = p.statusWindow();
  expect(f, status != nullptr, "no status window 200");
  expect(f, !(GetWindowLongA(status, GWL_STYLE) & SBARS_SIZEGRIP), "the status window has a sizing grip");
  expect(f, p.statusRightEdges() == std::vector<int>{120, 200, 450, -1},
         "status parts are not 120/200/450/-1");

  for (int id : {kExit, kInfo})
    expect(f, SendMessageA(p.item(id), BM_GETIMAGE, IMAGE_BITMAP, 0) != 0,
           "button " + std::to_string(id) + " shows no picture");

  HWND tip = p.tooltipWindow();
  expect(f, tip != nullptr, "no tooltip window");
  if (!tip) return;
  const LONG style = GetWindowLongA(tip, GWL_STYLE);
  expect(
      f,
      (style & (TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP)) == (TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP),
      "tooltip styles");
  expect(f, (GetWindowLongA(tip, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, "the tooltip is not topmost");
  const std::vector<Program::Tool> tools = p.tools();
  expectNumber(f, static_cast<long long>(tools.size()), 5, "tools");
  const std::pair<int, std::string> expected[] = {{kInfo, "Info & Hilfe"},
                                                  {kLoad, "BASIC-Datei laden"},
                                                  {kSwitch, "Ansicht HEX oder Listing"},
                                                  {kConvert, "Tokenisiert als BASIC 6 speichern"},
                                                  {kExit, "Programm beenden"}};
  for (const auto& [id, text] : expected) {
    const Program::Tool* tool = nullptr;
    for (const Program::Tool& t : tools)
      if (t.id == reinterpret_cast<UINT_PTR>(p.item(id))) tool = &t;
    if (!tool) {
      f.push_back("no tool for control " + std::to_string(id));
      continue;
    }
    expectText(f, tool->text, text, "tooltip of " + std::to_string(id));
    expect(f, (tool->flags & (TTF_IDISHWND | TTF_SUBCLASS)) == (TTF_IDISHWND | TTF_SUBCLASS),
           "tool flags of " + std::to_string(id));
    expect(f, tool->owner == p.dialog(), "tool window of " + std::to_string(id));
  }
}

// A tokenised GS-Basic image loads without being shown; switching shows the
// listing, grows the window once, then the hex dump and back.
void switchView(const Setup& s, Failures& f) {
  Program p(s.exe);
  const RECT collapsed = p.windowRect();
  load(p, s.fixtures + "gsimage.bas");
  expectNoBox(f, p, "after loading");
  expectFields(f, p, {"geladen: TOKEN", "GS-Basic", "gsimage.bas"});
  expect(f, enabled(p, kSwitch) && enabled(p, kConvert), "1006 and 1003 are not enabled");
  expectNumber(f, static_cast<long long>(p.paneLines().size()), 0, "pane lines before the window grew");
  expectNumber(f, height(p.windowRect()), height(collapsed), "height after a tokenised load");

  p.click(kSwitch);
  const RECT grown = p.windowRect();
  expectPaneClear(f, p, height(collapsed));
  expectCentred(f, grown, "grown");
  expect(f, visible(p, kPane), "the pane is hidden");
  const std::vector<std::string> listing = expectedLines(s, "gsimage.bas.list");
  expectLines(f, p.paneLines(), listing, "listing");
  expectText(f, p.statusText(3), lineCount(listing.size()), "field 3");
  expectText(f, windowText(p.item(kSwitch)), "Zeige HEX-Dump", "caption of 1006");
  expect(f, !visible(p, kHexHeader), "the hex header is shown with the listing");
  expect(f, enabled(p, kConvert), "1003 is disabled with the listing");

  p.click(kSwitch);
  expectLines(f, p.paneLines(), expectedLines(s, "gsimage.bas.hex"), "hex dump");
  expectText(f, windowText(p.item(kSwitch)), "Zeige LISTING", "caption of 1006 in the hex view");
  expect(f, visible(p, kHexHeader), "the hex header is hidden with the hex dump");
  expectText(f, windowText(p.item(kHexHeader)), "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F",
             "hex header");
  expect(f, !enabled(p, kConvert), "1003 is enabled in the hex view");
  expectText(f, p.statusText(3), lineCount(listing.size()), "field 3 keeps the listing's count");

  p.click(kSwitch);
  expectLines(f, p.paneLines(), listing, "listing again");
  expectText(f, windowText(p.item(kSwitch)), "Zeige HEX-Dump", "caption of 1006 again");
  expect(f, !visible(p, kHexHeader), "the hex header stays after the listing returned");
  expect(f, enabled(p, kConvert), "1003 stays disabled after the listing returned");
  const RECT after = p.windowRect();
  expect(f, EqualRect(&after, &grown) != FALSE, "the window changed after it had grown");
  expectNoBox(f, p, "after switching");
}

// Loads a tokenised file after the window grew and expects its listing.
void loadShown(const Setup& s, Failures& f, const std::string& name, const std::string& dialect,
               bool convertEnabled) {
  Program p(s.exe);
  load(p, s.fixtures + "gsimage.bas");
  p.click(kSwitch);  // the window grows; later loads show their listing
  load(p, s.fixtures + name);
  expectNoBox(f, p, "after loading " + name);
  expectFields(f, p, {"geladen: TOKEN", dialect, name});
  const std::vector<std::string> listing = expectedLines(s, name + ".list");
  expectLines(f, p.paneLines(), listing, name + " listing");
  expectText(f, p.statusText(3), lineCount(listing.size()), "field 3");
  expect(f, enabled(p, kSwitch), "1006 is disabled");
  expect(f, enabled(p, kConvert) == convertEnabled, convertEnabled ? "1003 is disabled" : "1003 is enabled");
}

void loadTapeHeader(const Setup& s, Failures& f) { loadShown(s, f, "gstape.z80", "GS-Basic", true); }
void loadMemoryDump(const Setup& s, Failures& f) { loadShown(s, f, "dump.bin", "GS-Basic", true); }

void loadSample(const Setup& s, Failures& f) {
  if (s.sample.empty()) throw CaseSkipped("no sample files");
  loadShown(s, f, s.sample, "GS-Basic", true);
}

// An AC1-BASIC image is shown, never converted, also when switching enabled
// the button: the click says why.
void loadAc1Image(const Setup& s, Failures& f) {
  Program p(s.exe);
  removeOutputs(s);
  load(p, s.fixtures + "ac1prog.abc");
  expectNoBox(f, p, "after loading");
  expectFields(f, p, {"geladen: TOKEN", "AC1-BASIC 5", "ac1prog.abc"});
  expect(f, enabled(p, kSwitch), "1006 is disabled");
  expect(f, !enabled(p, kConvert), "1003 is enabled for an AC1-BASIC image");
  p.click(kSwitch);
  expectLines(f, p.paneLines(), expectedLines(s, "ac1prog.abc.list"), "listing");
  expect(f, enabled(p, kConvert), "1003 is disabled after switching");
  p.click(kConvert);
  expectBox(f, p, "Fehler!", kAlreadyAc1, true, true, {IDOK}, IDOK, IDOK);
  expectNoBox(f, p, "after the refusal");
  expect(f, outputsBesideProgram(s).empty(), "an AC1-BASIC image was written");
}

// The pane shows the German letter of a string as the letter: the program
// puts its 1252 byte into the list box through its own table, so the list
// box holds U+00DC whatever the ANSI code page.
void germanLetterInThePane(const Setup& s, Failures& f) {
  Program p(s.exe);
  load(p, s.fixtures + "umlaut.abc");
  expectNoBox(f, p, "after loading");
  p.click(kSwitch);
  const std::vector<std::string> lines = p.paneLines();
  expectLines(f, lines, expectedLines(s, "umlaut.abc.list"), "listing");
  expect(f, !lines.empty() && lines[0].find("M\u00DCSSEN") != std::string::npos,
         "the pane does not show U+00DC: " + (lines.empty() ? std::string("no line") : shown(lines[0])));
}

// An ASCII listing grows the window at once and offers the spacing; the pane
// then holds what `korvatex list` prints.
void loadAsciiListing(const Setup& s, Failures& f) {
  Program p(s.exe);
  const RECT collapsed = p.windowRect();
  load(p, s.fixtures + "listing.txt");
  expectBox(f, p, "Info", kSpacing, true, true, {IDOK}, IDOK, IDOK);
  expectPaneClear(f, p, height(collapsed));
  expectCentred(f, p.windowRect(), "grown");
  expectFields(f, p, {"geladen: ASCII", "GS-Basic?", "listing.txt"});
  const std::vector<std::string> listing = expectedLines(s, "listing.txt.list");
  expectLines(f, p.paneLines(), listing, "spaced listing");
  expectText(f, p.statusText(3), lineCount(listing.size()), "field 3");
  expect(f, enabled(p, kConvert), "1003 is disabled");
  expectText(f, windowText(p.item(kSwitch)), "Zeige HEX-Dump", "caption of 1006");

  p.click(kSwitch);
  p.click(kSwitch);
  expectNoBox(f, p, "back from the hex dump");
  expectLines(f, p.paneLines(), listing, "listing spaced again");
}

// A listing whose keywords run together is spaced as the command line
// spaces it, and converted into the same file.
void convertRunTogetherListing(const Setup& s, Failures& f) {
  removeOutputs(s);
  Program p(s.exe);
  load(p, s.fixtures + "fori.txt");
  expectBox(f, p, "Info", kSpacing, true, true, {IDOK}, IDOK, IDOK);
  expectLines(f, p.paneLines(), expectedLines(s, "fori.txt.list"), "spaced listing");
  p.click(kConvert);
  const std::string out = s.appDir + "fori.ABC";
  expectBox(f, p, "Fertig", kDone + out, true, true, {IDOK}, IDOK, IDOK);
  const std::string expected = require(readFile(s.fixtures + "fori.txt.abc"), "fori.txt.abc");
  expectText(f, readFile(out).value_or("(missing)"), expected, out);
}

// Unmarked text holding a statement that only AC1-BASIC 6 has: the window
// asks whether to read it so; Yes reads it as AC1-BASIC 6 and converts it.
void askReadAsAc1(const Setup& s, Failures& f) {
  removeOutputs(s);
  Program p(s.exe);
  load(p, s.fixtures + "cursor.txt");
  expectBox(f, p, "Info", kAskReadAsAc1, true, true, {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDYES);
  expectFields(f, p, {"geladen: ASCII", "AC1-BASIC 5", "cursor.txt"});
  expect(f, enabled(p, kConvert), "1003 is disabled");
  p.click(kConvert);
  const std::string out = s.appDir + "cursor.ABC";
  expectBox(f, p, "Fertig", kDone + out, true, true, {IDOK}, IDOK, IDOK);
  // link, line 140, CURSOR1,2:E$=INKEY$, terminator, end marker
  const std::string expected = {'\x0F', 'c', '\x8C', '\0',   '\xC6', '1',  ',',  '2', ':',
                                'E',    '$', '\xE2', '\xFF', '\xA1', '\0', '\0', '\0'};
  expectText(f, readFile(out).value_or("(missing)"), expected, out);
}

// A listing line without line number: the conversion names it and writes
// nothing.
void convertLineWithoutNumber(const Setup& s, Failures& f) {
  removeOutputs(s);
  Program p(s.exe);
  load(p, s.fixtures + "nonumber.txt");
  expectNoBox(f, p, "after loading");
  p.click(kConvert);
  expectBox(f, p, "Fehler!", kNoLineNumber, true, true, {IDOK}, IDOK, IDOK);
  expectNoBox(f, p, "after the refusal");
  expect(f, outputsBesideProgram(s).empty(), "a refused listing was written");
}

void loadUnrecognised(const Setup& s, Failures& f) {
  Program p(s.exe);
  load(p, s.fixtures + "unknown.bin");
  expectBox(f, p, "Fehler!", kNotRecognised, true, true, {IDOK}, IDOK, IDOK);
  expectFields(f, p, {kNoFile, " ", " ", " "});
  expect(f, !enabled(p, kSwitch) && !enabled(p, kConvert), "1006 or 1003 is enabled");
}

void loadTooLong(const Setup& s, Failures& f) {
  Program p(s.exe);
  load(p, s.fixtures + "toolong.bin");
  expectBox(f, p, "Fehler!", kTooLong, false, false, {IDOK}, IDOK, IDOK);
  expectFields(f, p, {kNoFile, "", "", ""});
  expect(f, !enabled(p, kSwitch) && !enabled(p, kConvert), "1006 or 1003 is enabled");
}

// Exactly 64 KB: 4,096 listing lines and 4,096 hex rows.
void loadFull64K(const Setup& s, Failures& f) {
  Program p(s.exe);
  load(p, s.fixtures + "full.txt");
  expectNoBox(f, p, "after loading");
  expectLines(f, p.paneLines(), expectedLines(s, "full.txt.list"), "listing");
  // How long the window takes to fill the 4,096 rows is reported, never
  // checked. A message sent to the list box is handled only once the click's
  // handler has returned, so its answer marks the end of the fill.
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  p.click(kSwitch);
  DWORD_PTR rows = 0;
  SendMessageTimeoutA(p.item(kPane), LB_GETCOUNT, 0, 0, SMTO_BLOCK, 30000, &rows);
  QueryPerformanceCounter(&end);
  std::printf(
      "       the hex dump of 4,096 rows filled in %.1f ms\n",
      1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
  expectLines(f, p.paneLines(), expectedLines(s, "full.txt.hex"), "hex dump");
}

void cancelAfterLoad(const Setup& s, Failures& f) {
  Program p(s.exe);
  load(p, s.fixtures + "gsimage.bas");
  p.click(kSwitch);
  p.click(kLoad);
  press(p.waitForFileDialog(kOpenTitle), IDCANCEL);
  sync(p.dialog());
  expectNoBox(f, p, "after cancelling");
  expectNumber(f, static_cast<long long>(p.paneLines().size()), 0, "pane lines");
  expectFields(f, p, {kNoFile, " ", " ", " "});
  expect(f, !enabled(p, kSwitch) && !enabled(p, kConvert), "1006 or 1003 is enabled");
}

// The first conversion writes beside the program without a question.
void convertFresh(const Setup& s, Failures& f) {
  removeOutputs(s);
  Program p(s.exe);
  for (const char* name : {"gsimage.bas", "dump.bin", "listing.txt"}) {
    const std::string input = name;
    load(p, s.fixtures + input);
    if (input == "listing.txt") expectBox(f, p, "Info", kSpacing, true, true, {IDOK}, IDOK, IDOK);
    p.click(kConvert);
    const std::string out = s.appDir + input.substr(0, input.size() - 4) + ".ABC";
    expectBox(f, p, "Fertig", kDone + out, true, true, {IDOK}, IDOK, IDOK);
    const std::string expected = require(readFile(s.fixtures + input + ".abc"), input + ".abc");
    const std::optional<std::string> written = readFile(out);
    expect(f, written.has_value(), out + " was not written");
    if (written) expectText(f, *written, expected, out);
  }
}

// Converting again asks first: Cancel writes nothing, Yes overwrites, No
// opens the save dialog, where ".ABC" is added unless the name has it.
void convertAgain(const Setup& s, Failures& f) {
  removeOutputs(s);
  Program p(s.exe);
  const std::string expected = require(readFile(s.fixtures + "gsimage.bas.abc"), "gsimage.bas.abc");
  const std::string out = s.appDir + "gsimage.ABC";
  writeFile(out, "old bytes");
  load(p, s.fixtures + "gsimage.bas");

  const std::vector<int> yesNoCancel = {IDYES, IDNO, IDCANCEL};
  p.click(kConvert);
  expectBox(f, p, "Fehler!", out + kExists, true, true, yesNoCancel, IDCANCEL, IDCANCEL);
  expectNoBox(f, p, "after Cancel");
  expectText(f, require(readFile(out), out), "old bytes", "after Cancel");

  p.click(kConvert);
  expectBox(f, p, "Fehler!", out + kExists, true, true, yesNoCancel, IDCANCEL, IDYES);
  expectBox(f, p, "Fertig", kDone + out, true, true, {IDOK}, IDOK, IDOK);
  expectText(f, require(readFile(out), out), expected, "after Yes");

  p.click(kConvert);
  expectBox(f, p, "Fehler!", out + kExists, true, true, yesNoCancel, IDCANCEL, IDNO);
  chooseFile(p.waitForFileDialog(kSaveTitle), s.appDir + "renamed");
  sync(p.dialog());
  const std::string renamed = s.appDir + "renamed.ABC";
  expectBox(f, p, "Fertig", kDone + renamed, true, true, {IDOK}, IDOK, IDOK);
  expectText(f, readFile(renamed).value_or("(missing)"), expected, renamed);

  // The next proposal is built from the name just saved.
  p.click(kConvert);
  expectBox(f, p, "Fehler!", renamed + kExists, true, true, yesNoCancel, IDCANCEL, IDNO);
  chooseFile(p.waitForFileDialog(kSaveTitle), s.appDir + "other.abc");
  sync(p.dialog());
  const std::string other = s.appDir + "other.abc";
  expectBox(f, p, "Fertig", kDone + other, true, true, {IDOK}, IDOK, IDOK);
  expectText(f, readFile(other).value_or("(missing)"), expected, other);
}

// Behind the completion message, one information box lists the findings:
// 20 lines, then how many more there are.
void convertWithFindings(const Setup& s, Failures& f) {
  removeOutputs(s);
  Program p(s.exe);
  load(p, s.fixtures + "nulls.bas");
  p.click(kConvert);
  const std::string out = s.appDir + "nulls.ABC";
  expectBox(f, p, "Fertig", kDone + out, true, true, {IDOK}, IDOK, IDOK);
  std::string findings;
  for (int line = 10; line <= 200; line += 10)
    findings += "Zeile " + std::to_string(line) + ": NULL wird zu KEY, einem anderen Befehl in AC1-BASIC\r";
  expectBox(f, p, "Hinweise zur Konvertierung", findings + "… und 2 weitere", true, true, {IDOK}, IDOK, IDOK);
  expectNoBox(f, p, "after the findings");
  expectText(f, readFile(out).value_or("(missing)"),
             require(readFile(s.fixtures + "nulls.bas.abc"), "nulls.bas.abc"), out);
}

// A file that cannot be replaced: the failure is told with the path, the
// old file keeps its bytes, and nothing is left behind.
void convertUnwritable(const Setup& s, Failures& f) {
  removeOutputs(s);
  Program p(s.exe);
  const std::string out = s.appDir + "gsimage.ABC";
  writeFile(out, "old bytes");
  // Held open without sharing: neither Windows nor Wine replaces an open file.
  HANDLE held = CreateFileW(toWide(out).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) throw CaseFailure("cannot hold " + out);
  load(p, s.fixtures + "gsimage.bas");
  p.click(kConvert);
  expectBox(f, p, "Fehler!", out + kExists, true, true, {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDYES);
  const MessageBoxView failure = readMessageBox(p.waitForBox("the failure message"));
  expect(f, failure.caption != "Fertig", "a failed save reports completion");
  expect(f, failure.text.find(out) != std::string::npos,
         "the failure message does not name " + out + ": " + shown(failure.text));
  // The system's reason in the program's German, not FormatMessage's
  // words: the last line, behind the path (Wine refuses with access denied,
  // Windows with a sharing violation).
  const std::string reason = failure.text.substr(failure.text.find_last_of('\n') + 1);
  expect(f,
         reason == "Keine Berechtigung" || reason ==
                                               "Datei von einem anderen Programm ge\xC3\xB6"
                                               "ffnet",
         "the failure message gives no German reason: " + shown(failure.text));
  expect(f, failure.owned, "the failure message has no owner");
  press(failure.window, IDOK);
  sync(p.dialog());
  CloseHandle(held);
  expectText(f, require(readFile(out), out), "old bytes", "the held file");
  expect(f, outputsBesideProgram(s) == std::vector<std::string>{"gsimage.ABC"}, "files were left behind");
}

// A program beside korvatexw.exe that is named as its own output: even after
// Yes the loaded file is not replaced; the user is told why.
void convertOntoTheLoadedFile(const Setup& s, Failures& f) {
  removeOutputs(s);
  Program p(s.exe);
  const std::string self = s.appDir + "self.ABC";
  const std::string image = require(readFile(s.fixtures + "gsimage.bas"), "gsimage.bas");
  writeFile(self, image);
  load(p, self);
  p.click(kConvert);
  expectBox(f, p, "Fehler!", self + kExists, true, true, {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDYES);
  expectBox(f, p, "Fehler!", kOutputIsInput + self, true, true, {IDOK}, IDOK, IDOK);
  expectText(f, require(readFile(self), self), image, "the loaded file");
  expect(f, outputsBesideProgram(s) == std::vector<std::string>{"self.ABC"}, "files were left behind");
}

// Behind a tape header the hex dump shows the addresses that the program has
// in memory: the first row 60F0 with its lead cells, as `korvatex hexdump`.
void hexDumpBehindTapeHeader(const Setup& s, Failures& f) {
  Program p(s.exe);
  load(p, s.fixtures + "gstape.z80");
  p.click(kSwitch);
  p.click(kSwitch);
  const std::vector<std::string> rows = p.paneLines();
  expect(f, !rows.empty() && rows[0].rfind("60F0:  ******************** ", 0) == 0,
         "the first row is not 60F0 with the lead cells: " +
             (rows.empty() ? std::string("none") : shown(rows[0])));
  expectLines(f, rows, expectedLines(s, "gstape.z80.hex"), "hex dump");
}

// A name with an u-umlaut and a Cyrillic letter, which no ANSI code page
// spells, loads and is saved under its own name, also through the save
// dialog; the messages name the files as they are.
void unicodeName(const Setup& s, Failures& f) {
  removeOutputs(s);
  Program p(s.exe);
  const std::string input = kUnicodeName;
  load(p, s.fixtures + input);
  expectNoBox(f, p, "after loading");
  expectFields(f, p, {"geladen: TOKEN", "GS-Basic", input});
  const std::string expected = require(readFile(s.fixtures + input + ".abc"), input + ".abc");

  p.click(kConvert);
  const std::string out = s.appDir + input.substr(0, input.size() - 4) + ".ABC";
  expectBox(f, p, "Fertig", kDone + out, true, true, {IDOK}, IDOK, IDOK);
  expectText(f, readFile(out).value_or("(missing)"), expected, out);

  p.click(kConvert);
  expectBox(f, p, "Fehler!", out + kExists, true, true, {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDNO);
  const std::string chosen = s.appDir + "\xD0\xB4-\xC3\xBC";  // Cyrillic de, u-umlaut
  chooseFile(p.waitForFileDialog(kSaveTitle), chosen);
  sync(p.dialog());
  expectBox(f, p, "Fertig", kDone + chosen + ".ABC", true, true, {IDOK}, IDOK, IDOK);
  expectText(f, readFile(chosen + ".ABC").value_or("(missing)"), expected, chosen + ".ABC");
}

// Run by name in a prefix set up for it: that its ANSI code page is not
// 1252 shows that the cases run beside it pass no text through that page.
void ansiCodePage(const Setup&, Failures& f) {
  const UINT page = GetACP();
  std::printf("         ANSI code page %u\n", page);
  expect(f, page != 1252, "the ANSI code page is 1252");
}

// Run by name in a prefix set up for it: the screen has the DPI asked for.
void screenDpi(const Setup& s, Failures& f) {
  if (s.dpi == 0) throw CaseSkipped("no DPI asked for");
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  expectNumber(f, dpi, s.dpi, "LOGPIXELSY");
}

// The box shows the text in full; its u-umlaut reached MessageBoxW as the one
// UTF-16 unit U+00FC, whatever the ANSI code page.
void information(const Setup& s, Failures& f) {
  Program p(s.exe);
  p.click(kInfo);
  const std::wstring wide = wideWindowText(GetDlgItem(p.waitForBox("the information box"), 0xFFFF));
  expect(f, wide.find(L"Entwicklern f\u00FCr die") != std::wstring::npos,
         "the information box holds no U+00FC in \"f\u00FCr\": " + shown(toUtf8(wide)));
  expectBox(f, p, "Info", kInfoText, true, true, {IDOK}, IDOK, IDOK);
}

void escapeDoesNothing(const Setup& s, Failures& f) {
  Program p(s.exe);
  HWND focus = p.focusedWindow();
  PostMessageA(focus ? focus : p.dialog(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  PostMessageA(focus ? focus : p.dialog(), WM_KEYUP, VK_ESCAPE, 0xC0010001);
  sync(p.dialog());
  p.postCommand(IDCANCEL);
  sync(p.dialog());
  expect(f, p.running() && IsWindowVisible(p.dialog()), "Escape closed the window");
  expectNoBox(f, p, "after Escape");
}

void exitButton(const Setup& s, Failures& f) {
  Program p(s.exe);
  p.click(kExit);
  expectNumber(f, p.waitForExit(), 0, "exit code");
}

void closeBox(const Setup& s, Failures& f) {
  Program p(s.exe);
  load(p, s.fixtures + "gsimage.bas");
  PostMessageA(p.dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
  expectNumber(f, p.waitForExit(), 0, "exit code");
}

// The start and the two views, for the README.
void screenshots(const Setup& s, Failures& f) {
  if (s.shots.empty()) throw CaseSkipped("no screenshots asked for");
  Program p(s.exe);
  screenshot(s, p, "start");
  load(p, s.fixtures + (s.shotProgram.empty() ? std::string("gsimage.bas") : s.shotProgram));
  p.click(kSwitch);
  expectNoBox(f, p, "before the screenshots");
  screenshot(s, p, "listing");
  p.click(kSwitch);
  screenshot(s, p, "hexdump");
}

}  // namespace

const std::vector<Case>& allCases() {
  static const std::vector<Case> cases = {
      {"start: buttons, field 0, collapsed and centred, title, tooltips", startState},
      {"load GS image, switch to listing and hex dump, grow once", switchView},
      {"load GS image behind a tape header", loadTapeHeader},
      {"load a real GS-Basic file from the samples", loadSample},
      {"load memory dump", loadMemoryDump},
      {"load AC1-BASIC image: shown, never converted", loadAc1Image},
      {"load AC1-BASIC image with a German letter: the pane shows it", germanLetterInThePane},
      {"load ASCII listing: grows, spacing message, pane lines", loadAsciiListing},
      {"load unrecognised file: warning, fields blank", loadUnrecognised},
      {"load 65,537 bytes: unowned box", loadTooLong},
      {"load exactly 64 KB: 4,096 lines and rows", loadFull64K},
      {"open dialog cancelled after a load", cancelAfterLoad},
      {"convert and save: fresh outputs", convertFresh},
      {"convert again: Cancel, Yes, No with the save dialog", convertAgain},
      {"convert with findings: one box behind the completion message", convertWithFindings},
      {"convert to a file that cannot be replaced", convertUnwritable},
      {"convert onto the loaded file: refused", convertOntoTheLoadedFile},
      {"convert a listing whose keywords run together", convertRunTogetherListing},
      {"convert a listing with a line without number: refused", convertLineWithoutNumber},
      {"load AC1-BASIC 6 text without its first line: asked, read so and converted", askReadAsAc1},
      {"information box", information},
      {"Escape does nothing", escapeDoesNothing},
      {"button 1000 ends with exit code 0", exitButton},
      {"close box ends with exit code 0", closeBox},
      {"screenshots of the start, the listing and the hex dump", screenshots},
      {"hex dump behind a tape header: the addresses of the program in memory", hexDumpBehindTapeHeader},
      {"a name with u-umlaut and Cyrillic loads and saves", unicodeName},
      {"korvatex.exe: wildcards, separators, stdin and stdout", commandLinePatterns},
      {"the ANSI code page is not 1252", ansiCodePage, true},
      {"the screen has the DPI asked for", screenDpi, true},
  };
  return cases;
}

}  // namespace driver
