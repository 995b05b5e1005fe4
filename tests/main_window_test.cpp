// The main window's commands and states, driven over in-memory services: the
// same calls the Win32 dialog procedure makes.
#include "window/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "image/detect_kind.h"
#include "program/pane_listing.h"
#include "support/hex.h"
#include "support/memory_file_system.h"
#include "support/memory_listing_pane.h"
#include "support/memory_status_bar.h"
#include "support/named_cases.h"
#include "support/program_files.h"
#include "support/scripted_services.h"
#include "support/stored_listing.h"
#include "text/messages.h"

namespace korvatex {
namespace {

using testing::bytesOf;
using testing::hex;
using testing::MemoryFileSystem;
using testing::ScriptedDialogs;
using testing::ScriptedMessages;
using testing::withTapeHeader;
using Bytes = std::vector<std::uint8_t>;

// The dialog's controls as plain state. The window starts where the dialog
// manager would put it from the template.
class FakeControls final : public DialogControls {
 public:
  std::map<Button, bool> enabled;
  std::map<Button, std::string> captions;
  bool hexHeaderVisible = true;
  std::string title;
  WindowRect rect{200, 100, 671, 590};
  // The parts of the window; the client area is the outer height less the
  // frame and the caption.
  static constexpr int kFrame = 30;
  WindowLayout parts{0, 6, 42, 474, 22};
  std::vector<WindowRect> moves;
  ScreenSize screen{1279, 1023};
  int closeRequests = 0;
  std::optional<int> endResult;

  void setEnabled(Button control, bool on) override { enabled[control] = on; }
  void setCaption(Button control, std::string_view text) override { captions[control] = std::string(text); }
  void setHexHeaderVisible(bool visible) override { hexHeaderVisible = visible; }
  void setTitle(std::string_view text) override { title = std::string(text); }
  WindowRect windowRect() const override { return rect; }
  WindowLayout layout() const override {
    WindowLayout l = parts;
    l.clientHeight = rect.height - kFrame;
    return l;
  }
  void moveWindow(const WindowRect& r) override {
    rect = r;
    moves.push_back(r);
  }
  ScreenSize screenSize() const override { return screen; }
  void requestClose() override { ++closeRequests; }
  void endDialog(int result) override { endResult = result; }

  // A control that nothing has touched keeps the template's enabled state.
  bool isEnabled(Button control) const {
    auto it = enabled.find(control);
    return it == enabled.end() || it->second;
  }
  // The switch button shows the template's caption until the window sets one.
  std::string switchCaption() const {
    auto it = captions.find(Button::Switch);
    return it == captions.end() ? std::string(text::kShowListing) : it->second;
  }
};

constexpr char kProgramDirectory[] = "C:\\prog\\";

// One GS-Basic line at 0x60F7: 10 PRINT A.
const Bytes kGsImage = {
    0xFF, 0x60,        // link 0x60FF: the end marker behind this record
    0x0A, 0x00,        // line 10
    0x9E, 0x20, 0x41,  // PRINT, blank, A
    0x00,              // terminator
    0x00, 0x00,        // end marker
};

// The same line converted: linked for 0x6300, PRINT as AC1 token 0x98.
const Bytes kGsImageConverted = {
    0x08, 0x63,        // link 0x6308
    0x0A, 0x00,        // line 10
    0x98, 0x20, 0x41,  // PRINT, blank, A
    0x00,              // terminator
    0x00, 0x00,        // end marker
};

// A memory dump from cell 0x6000 with the same line at offset 247.
Bytes memoryDump() { return testing::memoryDumpOf(kGsImage); }

// One AC1-BASIC line at 0x6300: 10 A=1.
const Bytes kAc1Image = {
    0x08, 0x63,        // link 0x6308
    0x0A, 0x00,        // line 10
    0x41, 0x3D, 0x31,  // A=1
    0x00,              // terminator
    0x00, 0x00,        // end marker
};

const Bytes kSpacedListing = bytesOf("10 PRINT A\r\n20 END\r\n");  // nothing runs on
const Bytes kRunOnListing = bytesOf("10 PRINTA\r\n20 FORI=1TO2\r\n");
const Bytes kUnrecognised = {'A', 'B', 0x00, 'C'};  // text with a zero byte

struct Fixture {
  FakeControls controls;
  MemoryListingPane pane;
  MemoryStatusBar status;
  ScriptedMessages messages;
  ScriptedDialogs dialogs;
  MemoryFileSystem fs;
  MainWindow window{MainWindowServices{controls, pane, status, messages, dialogs, fs}, kProgramDirectory};

  // setup changes the controls before the window initialises.
  explicit Fixture(const std::function<void(FakeControls&)>& setup = {}) {
    if (setup) setup(controls);
    window.initialise();
  }

  // Puts the file into the file system and loads it through the open dialog.
  void load(const std::string& path, const Bytes& bytes) {
    fs.files[path] = bytes;
    dialogs.openAnswers.push_back(path);
    window.click(Button::Load);
  }
  void cancelLoad() {
    dialogs.openAnswers.push_back("");
    window.click(Button::Load);
  }
  void click(Button button) { window.click(button); }

  std::string field(StatusField f) const { return status.field(f); }
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages.shown) texts.push_back(m.text);
    return texts;
  }
};

// The window at start: collapsed by 450 pixels and centred by halves with
// the remainders dropped; only the load and picture buttons enabled.
TEST(MainWindowStart, CollapsesCentresAndDisablesTheViewButtons) {
  Fixture f;
  ASSERT_EQ(f.controls.moves.size(), 1u);
  // height 590 - 450 = 140; left 1279/2 - 671/2 = 639 - 335; top 1023/2 - 140/2 = 511 - 70
  EXPECT_EQ(f.controls.moves[0], (WindowRect{304, 441, 671, 140}));
  EXPECT_EQ(f.status.realignCount(), 1);
  EXPECT_FALSE(f.pane.visible());
  EXPECT_FALSE(f.controls.hexHeaderVisible);
  EXPECT_FALSE(f.controls.isEnabled(Button::Switch));
  EXPECT_FALSE(f.controls.isEnabled(Button::Convert));
  for (Button button : {Button::Load, Button::Info, Button::Exit})
    EXPECT_TRUE(f.controls.isEnabled(button)) << static_cast<int>(button);
  EXPECT_EQ(f.field(StatusField::LoadState), text::kNoFileLoaded);
  EXPECT_EQ(f.controls.title, "KORVATEX - BASIC-Konverter V.0.7");
}

// Every state of the window, reached by the clicks that lead to it.
struct StateCase {
  const char* name;
  std::function<void(Fixture&)> steps;
  bool switchEnabled;
  const char* switchCaption;
  bool convertEnabled;
  bool hexHeaderVisible;
  bool grown;
  bool paneEmpty;
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

const Bytes kLongLine = [] {
  Bytes b = bytesOf("10 A = 1\r\n20 ");
  b.insert(b.end(), 4100, 'X');
  return b;
}();

class MainWindowStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(MainWindowStates, ButtonsHeaderAndWindow) {
  const StateCase& c = GetParam();
  Fixture f;
  c.steps(f);
  EXPECT_EQ(f.controls.isEnabled(Button::Switch), c.switchEnabled);
  EXPECT_EQ(f.controls.switchCaption(), c.switchCaption);
  EXPECT_EQ(f.controls.isEnabled(Button::Convert), c.convertEnabled);
  EXPECT_EQ(f.controls.hexHeaderVisible, c.hexHeaderVisible);
  EXPECT_EQ(f.pane.visible(), c.grown);
  EXPECT_EQ(f.pane.lines().empty(), c.paneEmpty) << f.pane.lines().size() << " lines";
  EXPECT_TRUE(f.controls.isEnabled(Button::Load));
}

const StateCase kStateCases[] = {
    {"AfterStart", [](Fixture&) {}, false, text::kShowListing, false, false, false, true},
    {"LoadCancelled", [](Fixture& f) { f.cancelLoad(); }, false, text::kShowListing, false, false, false,
     true},
    {"LoadFailed",
     [](Fixture& f) {
       f.fs.unreadable.insert("C:\\in\\A.BAS");
       f.load("C:\\in\\A.BAS", kGsImage);
     },
     false, text::kShowListing, false, false, false, true},
    {"NotRecognised", [](Fixture& f) { f.load("C:\\in\\X.BIN", kUnrecognised); }, false, text::kShowListing,
     false, false, false, true},
    {"CancelledAfterHexDump",
     [](Fixture& f) {
       f.load("C:\\in\\A.BAS", kGsImage);
       f.click(Button::Switch);
       f.click(Button::Switch);
       f.cancelLoad();
     },
     false, text::kShowListingAgain, false, false, true, true},
    {"GsImageNeverGrown", [](Fixture& f) { f.load("C:\\in\\A.BAS", kGsImage); }, true, text::kShowListing,
     true, false, false, true},
    {"MemoryDumpNeverGrown", [](Fixture& f) { f.load("C:\\in\\D.BIN", memoryDump()); }, true,
     text::kShowListing, true, false, false, true},
    {"Ac1ImageNeverGrown", [](Fixture& f) { f.load("C:\\in\\P.ABC", kAc1Image); }, true, text::kShowListing,
     false, false, false, true},
    {"AsciiGrowsAtOnce", [](Fixture& f) { f.load("C:\\in\\L.TXT", kSpacedListing); }, true,
     text::kShowHexDump, true, false, true, false},
    {"GsImageAfterGrowth",
     [](Fixture& f) {
       f.load("C:\\in\\L.TXT", kSpacedListing);
       f.load("C:\\in\\A.BAS", kGsImage);
     },
     true, text::kShowHexDump, true, false, true, false},
    {"Ac1ImageAfterGrowth",
     [](Fixture& f) {
       f.load("C:\\in\\L.TXT", kSpacedListing);
       f.load("C:\\in\\P.ABC", kAc1Image);
     },
     true, text::kShowHexDump, false, false, true, false},
    {"ListingBySwitching",
     [](Fixture& f) {
       f.load("C:\\in\\A.BAS", kGsImage);
       f.click(Button::Switch);
     },
     true, text::kShowHexDump, true, false, true, false},
    {"Ac1ListingBySwitching",
     [](Fixture& f) {
       f.load("C:\\in\\P.ABC", kAc1Image);
       f.click(Button::Switch);
     },
     true, text::kShowHexDump, true, false, true, false},
    {"HexDump",
     [](Fixture& f) {
       f.load("C:\\in\\A.BAS", kGsImage);
       f.click(Button::Switch);
       f.click(Button::Switch);
     },
     true, text::kShowListingAgain, false, true, true, false},
    {"ListingAgainAfterHexDump",
     [](Fixture& f) {
       f.load("C:\\in\\L.TXT", kSpacedListing);
       f.click(Button::Switch);
       f.click(Button::Switch);
     },
     true, text::kShowHexDump, true, false, true, false},
    // A listing whose text split stopped at an overlong line is never converted.
    {"SplitFailedListing", [](Fixture& f) { f.load("C:\\in\\L.TXT", kLongLine); }, true, text::kShowHexDump,
     false, false, true, false},
    {"SplitFailedListingAgain",
     [](Fixture& f) {
       f.load("C:\\in\\L.TXT", kLongLine);
       f.click(Button::Switch);
       f.click(Button::Switch);
     },
     true, text::kShowHexDump, false, false, true, false},
};

INSTANTIATE_TEST_SUITE_P(Table, MainWindowStates, ::testing::ValuesIn(kStateCases), testing::CaseName());

// The status fields and the pane after a successful load, by kind; the
// window has grown before, so every kind shows its listing.
struct LoadCase {
  const char* name;
  Bytes file;
  const char* field0;
  const char* field1;
  bool convertEnabled;
  std::vector<std::string> lines;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class MainWindowLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(MainWindowLoad, FieldsButtonsAndListing) {
  const LoadCase& c = GetParam();
  Fixture f;
  f.load("C:\\in\\FIRST.TXT", kSpacedListing);
  f.messages.shown.clear();
  f.load("C:\\in\\sub\\PROG.BIN", c.file);
  EXPECT_EQ(f.field(StatusField::LoadState), c.field0) << hex(c.file);
  EXPECT_EQ(f.field(StatusField::Dialect), c.field1);
  EXPECT_EQ(f.field(StatusField::FileName), "PROG.BIN");
  EXPECT_EQ(f.field(StatusField::LineCount), "\t" + std::to_string(c.lines.size()) + " Zeilen");
  EXPECT_EQ(f.controls.isEnabled(Button::Convert), c.convertEnabled);
  EXPECT_EQ(f.pane.lines(), c.lines);
  EXPECT_EQ(f.pane.selection(), 0);
  EXPECT_TRUE(f.messages.shown.empty()) << f.messages.shown.front().text;
}

const LoadCase kLoadCases[] = {
    {"GsImage", kGsImage, text::kLoadedToken, text::kDialectGs, true, {"    10  PRINT A"}},
    {"GsImageBehindTapeHeader",
     withTapeHeader(kGsImage),
     text::kLoadedToken,
     text::kDialectGs,
     true,
     {"    10  PRINT A"}},
    {"MemoryDump", memoryDump(), text::kLoadedToken, text::kDialectGs, true, {"    10  PRINT A"}},
    {"Ac1Image", kAc1Image, text::kLoadedToken, text::kDialectAc1, false, {"    10  A=1"}},
    {"AsciiListing",
     kSpacedListing,
     text::kLoadedAscii,
     text::kDialectAsciiGuess,
     true,
     {"10 PRINT A", "20 END"}},
    // Its first line names the dialect: AC1-BASIC 6 text is not spaced.
    {"Ac1Listing",
     bytesOf("#AC1-BASIC 6\r\n   140  FORI=1TO9:CURSORU+10,R\r\n"),
     text::kLoadedAscii,
     text::kDialectAc1,
     true,
     {"#AC1-BASIC 6", "   140  FORI=1TO9:CURSORU+10,R"}},
    {"MarkedGsListing",
     bytesOf("#GS-Basic\r\n10 PRINT A\r\n"),
     text::kLoadedAscii,
     text::kDialectGs,
     true,
     {"#GS-Basic", "10 PRINT A"}},
};

INSTANTIATE_TEST_SUITE_P(Table, MainWindowLoad, ::testing::ValuesIn(kLoadCases), testing::CaseName());

// Both load failures are told in a plain box without owner; nothing loads.
struct LoadFailureCase {
  const char* name;
  std::function<void(MemoryFileSystem&, const std::string&)> arrange;
  const char* text;
};
void PrintTo(const LoadFailureCase& c, std::ostream* os) { *os << c.name; }

class MainWindowLoadFailure : public ::testing::TestWithParam<LoadFailureCase> {};

TEST_P(MainWindowLoadFailure, UnownedPlainBox) {
  const LoadFailureCase& c = GetParam();
  Fixture f;
  const std::string path = "C:\\in\\BIG.BIN";
  f.fs.files[path] = kGsImage;
  c.arrange(f.fs, path);
  f.dialogs.openAnswers.push_back(path);
  f.click(Button::Load);
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].owner, MessageOwner::NoOwner);
  EXPECT_EQ(f.messages.shown[0].style, MessageStyle::Plain);
  EXPECT_EQ(f.messages.shown[0].caption, "Fehler!");
  EXPECT_EQ(f.messages.shown[0].text, c.text);
  EXPECT_FALSE(f.controls.isEnabled(Button::Switch));
  EXPECT_EQ(f.field(StatusField::FileName), "");
}

// The window services receive UTF-8: the umlauts below are two bytes each.
const LoadFailureCase kLoadFailureCases[] = {
    {"TooLong", [](MemoryFileSystem& fs, const std::string& p) { fs.files[p] = Bytes(65537, 'A'); },
     "Datei zu lang (max. 64KB)!"},
    {"CannotOpen", [](MemoryFileSystem& fs, const std::string& p) { fs.unreadable.insert(p); },
     "Datei\xC3\xB6"
     "ffnen fehlgeschlagen!"},
};

INSTANTIATE_TEST_SUITE_P(Table, MainWindowLoadFailure, ::testing::ValuesIn(kLoadFailureCases),
                         testing::CaseName());

// A file of exactly 64 KB is taken.
TEST(MainWindowLoad, TakesAFileOfExactly64K) {
  Fixture f;
  Bytes file;
  for (int i = 0; i < 4096; ++i) {
    const Bytes line = bytesOf("10 A = 1      \r\n");  // 16 bytes
    file.insert(file.end(), line.begin(), line.end());
  }
  ASSERT_EQ(file.size(), 65536u);
  f.load("C:\\in\\FULL.TXT", file);
  EXPECT_TRUE(f.messages.shown.empty());
  EXPECT_EQ(f.pane.lines().size(), 4096u);
  f.click(Button::Switch);
  EXPECT_EQ(f.pane.lines().size(), 4096u) << "hex dump rows of all 65,536 bytes";
}

// An unrecognised file: the owned warning, then fields 1 to 3 blank.
TEST(MainWindowLoad, UnrecognisedFileWarnsAndBlanksTheFields) {
  Fixture f;
  f.load("C:\\in\\X.BIN", kUnrecognised);
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].owner, MessageOwner::MainWindow);
  EXPECT_EQ(f.messages.shown[0].style, MessageStyle::Warning);
  EXPECT_EQ(f.messages.shown[0].caption, "Fehler!");
  EXPECT_EQ(f.messages.shown[0].text, "Keine tokenisierte Basic-Datei,\n\rnicht geladen!");
  EXPECT_EQ(f.field(StatusField::LoadState), "(keine Datei geladen)");
  for (StatusField field : {StatusField::Dialect, StatusField::FileName, StatusField::LineCount})
    EXPECT_EQ(f.field(field), " ") << static_cast<int>(field);
}

// Cancelling the open dialog after a load forgets that file.
TEST(MainWindowLoad, CancelAfterALoadResetsPaneFieldsAndButtons) {
  Fixture f;
  f.load("C:\\in\\L.TXT", kSpacedListing);
  ASSERT_FALSE(f.pane.lines().empty());
  f.cancelLoad();
  EXPECT_TRUE(f.pane.lines().empty());
  EXPECT_EQ(f.field(StatusField::LoadState), "(keine Datei geladen)");
  for (StatusField field : {StatusField::Dialect, StatusField::FileName, StatusField::LineCount})
    EXPECT_EQ(f.field(field), " ") << static_cast<int>(field);
  EXPECT_FALSE(f.controls.isEnabled(Button::Switch));
  EXPECT_FALSE(f.controls.isEnabled(Button::Convert));
  f.click(Button::Convert);
  EXPECT_TRUE(f.messages.shown.empty());
  // A click on the disabled button, which Windows would not deliver, does nothing.
  f.click(Button::Convert);
  EXPECT_TRUE(f.fs.created.empty());
}

// The window grows by 430 pixels once, centred again, and never again.
TEST(MainWindowSize, GrowsOnceWhenTheListingIsFirstNeeded) {
  Fixture f;
  f.load("C:\\in\\A.BAS", kGsImage);
  ASSERT_EQ(f.controls.moves.size(), 1u) << "a tokenised load does not grow the window";
  EXPECT_TRUE(f.pane.lines().empty());
  f.click(Button::Switch);
  ASSERT_EQ(f.controls.moves.size(), 2u);
  // height 140 + 430 = 570; left 639 - 335; top 511 - 285
  EXPECT_EQ(f.controls.moves[1], (WindowRect{304, 226, 671, 570}));
  EXPECT_EQ(f.status.realignCount(), 2);
  EXPECT_TRUE(f.pane.visible());
  EXPECT_EQ(f.pane.lines(), std::vector<std::string>{"    10  PRINT A"});

  f.click(Button::Switch);
  f.click(Button::Switch);
  f.load("C:\\in\\L.TXT", kSpacedListing);
  EXPECT_EQ(f.controls.moves.size(), 2u);
  EXPECT_EQ(f.status.realignCount(), 2);
}

// The collapse keeps the button row and the margin below it (as wide as the
// one above) clear of the status bar, and the growth shows the whole list
// box, whatever sizes the font and the DPI gave the controls.
TEST(MainWindowSize, TheButtonRowAndTheListBoxStayClearOfTheStatusBar) {
  struct Case {
    const char* name;
    WindowLayout layout;  // clientHeight, buttonRowTop, buttonRowBottom, paneBottom, statusBarHeight
    int collapse;
    int grow;
  };
  const Case cases[] = {
      // 560 - 22 - (42 + 6) = 490 to spare: the full 450
      {"roomy", {560, 6, 42, 474, 22}, 450, 430},
      // a small font: 479 - 20 - (39 + 5) = 415; grown client 64 + 430 shows 444 + 20
      {"small font", {479, 5, 39, 444, 20}, 415, 430},
      // exactly enough: 500 - 20 - (24 + 6) = 450
      {"exactly", {500, 6, 24, 400, 20}, 450, 430},
      // a large status bar under a tall list box: 620 + 40 - 190 = 470 to grow
      {"tall pane", {640, 8, 58, 620, 40}, 450, 470},
      // nothing to spare
      {"cramped", {40, 6, 42, 474, 22}, 0, 456},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(collapseBy(c.layout), c.collapse) << c.name;
    WindowLayout collapsed = c.layout;
    collapsed.clientHeight -= collapseBy(c.layout);
    EXPECT_EQ(growBy(collapsed), c.grow) << c.name;
  }

  // The window as a small font builds it: 509 pixels, collapsed by 415 only.
  Fixture f([](FakeControls& c) {
    c.rect = {0, 0, 600, 509};
    c.parts = {0, 5, 39, 444, 20};
  });
  ASSERT_EQ(f.controls.moves.size(), 1u);
  EXPECT_EQ(f.controls.moves[0].height, 509 - 415);
  f.load("C:\\in\\A.BAS", kGsImage);
  f.click(Button::Switch);
  ASSERT_EQ(f.controls.moves.size(), 2u);
  EXPECT_EQ(f.controls.moves[1].height, 509 - 415 + 430);
}

// The hex dump replaces the listing and shows the column header.
TEST(MainWindowSwitch, HexDumpAndBack) {
  Fixture f;
  f.load("C:\\in\\A.BAS", kGsImage);
  f.click(Button::Switch);
  f.click(Button::Switch);
  // 10 bytes: the lead row with the first 9, then one full row.
  const std::vector<std::string> rows = {
      "60F0:  ******************** FF 60 0A 00 9E 20 41 00 00 | .`... A..",
      "6100:  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | ................",
  };
  EXPECT_EQ(f.pane.lines(), rows);
  EXPECT_EQ(f.field(StatusField::LineCount), "\t1 Zeilen") << "the hex dump keeps the listing's count";
  f.click(Button::Switch);
  EXPECT_EQ(f.pane.lines(), std::vector<std::string>{"    10  PRINT A"});
  EXPECT_FALSE(f.controls.hexHeaderVisible);
}

// A listing with a PRINT that runs on: the notice first, then the spacing;
// the hex dump and back spaces the fresh lines again without the notice.
TEST(MainWindowSpacing, NoticeThenSpacingThenSilentlyAgain) {
  Fixture f;
  f.load("C:\\in\\L.TXT", kRunOnListing);
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].owner, MessageOwner::MainWindow);
  EXPECT_EQ(f.messages.shown[0].style, MessageStyle::Information);
  EXPECT_EQ(f.messages.shown[0].caption, "Info");
  EXPECT_EQ(f.messages.shown[0].text,
            "Zur besseren Erkennung werden nun Leerzeichen\rzwischen den Schl\xC3\xBC"
            "sselworten eingef\xC3\xBC"
            "gt...");
  const std::vector<std::string> spaced = {"10  PRINT A", "20  FOR I = 1 TO 2"};
  EXPECT_EQ(f.pane.lines(), spaced);
  EXPECT_EQ(f.pane.selection(), 0);

  f.click(Button::Switch);
  f.click(Button::Switch);
  EXPECT_EQ(f.pane.lines(), spaced) << "fresh lines, spaced once";
  EXPECT_EQ(f.messages.shown.size(), 1u);
  EXPECT_TRUE(f.controls.isEnabled(Button::Convert));
}

// A line that the spacing would grow past 254 characters is named and shown
// unspaced; the listing still converts, as written.
TEST(MainWindowSpacing, OverlongLineIsNamedAndShownUnspaced) {
  Fixture f;
  Bytes file = bytesOf("10 PRINTA\r\n20 A=");
  file.insert(file.end(), 120, '+');  // every + gets two blanks
  f.load("C:\\in\\L.TXT", file);
  ASSERT_EQ(f.messages.shown.size(), 2u);
  EXPECT_EQ(f.messages.shown[1].style, MessageStyle::Warning);
  EXPECT_EQ(f.messages.shown[1].caption, "Fehler!");
  EXPECT_EQ(f.messages.shown[1].text,
            "Zeile zu lang, keine Leerzeichen eingef\xC3\xBC"
            "gt, Zeile 2");
  EXPECT_TRUE(f.controls.isEnabled(Button::Convert));
  f.click(Button::Convert);
  EXPECT_TRUE(f.fs.files.count("C:\\prog\\L.ABC"));
}

// The window spaces exactly the listings that the command line spaces under
// auto, and leaves the others as they stand, without its message.
TEST(MainWindowSpacing, FollowsTheSharedDecision) {
  struct Case {
    std::string text;
    bool spaced;
  };
  const Case cases[] = {
      {"10 FORI=1TO10:PRINT I\r\n20 NEXT I\r\n", true},  // every PRINT is followed by a blank
      {"10 PRINT X:PRINTY\r\n", true},
      {"10 FOR I = 1 TO 10\r\n20 PRINT I\r\n", false},  // nothing runs together
      {"10 DATA Sonnenuntergang,Toronto\r\n", false},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.load("C:\\in\\L.TXT", bytesOf(c.text));
    SourceImage image;
    std::copy(c.text.begin(), c.text.end(), image.bytes.begin());
    image.size = static_cast<std::uint32_t>(c.text.size());
    image.fileLoaded = true;
    const PaneListing cli = buildPaneListing(image, detectSourceKind(image), SpacingMode::Auto);
    EXPECT_EQ(cli.spaced(), c.spaced) << c.text;
    EXPECT_EQ(f.pane.lines(), cli.listing.lines) << c.text;
    EXPECT_EQ(f.messages.shown.size(), c.spaced ? 1u : 0u) << c.text;
  }
}

// A listing whose line numbers are missing, too large or not ascending is
// refused in the box of the other conversion failures, and nothing is saved.
TEST(MainWindowConvert, LineNumberFailuresNameTheLineAndSaveNothing) {
  struct Case {
    const char* text;
    std::string message;
  };
  const Case cases[] = {
      {"10 PRINT A\r\nPRINT B\r\n", "Keine Zeilennummer, Zeile 2"},
      {"10 PRINT A\r\n\r\n65530 END\r\n", "Zeilennummer zu groß, Zeile 3"},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.load("C:\\in\\LIST.TXT", bytesOf(c.text));
    ASSERT_TRUE(f.messages.shown.empty()) << c.text;
    f.click(Button::Convert);
    ASSERT_EQ(f.messages.shown.size(), 1u) << c.text;
    EXPECT_EQ(f.messages.shown[0].caption, "Fehler!");
    EXPECT_EQ(f.messages.shown[0].style, MessageStyle::Warning);
    EXPECT_EQ(f.messages.shown[0].text, c.message);
    EXPECT_TRUE(f.fs.created.empty()) << c.text;
  }
}

// A text split that stopped: the lines before the faulty one, no selection,
// their count, and no conversion of the partial listing. The message is the
// core's, naming the line, as the command line says it.
TEST(MainWindowListing, SplitFailureShowsTheLinesBeforeAndBlocksConversion) {
  Fixture f;
  f.load("C:\\in\\L.TXT", kLongLine);
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, "Fehler im ASCII-Listing? Zeile zu lang, Zeile 2");
  EXPECT_EQ(f.messages.shown[0].style, MessageStyle::Plain);
  EXPECT_EQ(f.messages.shown[0].owner, MessageOwner::MainWindow);
  EXPECT_EQ(f.pane.lines(), std::vector<std::string>{"10 A = 1"});
  EXPECT_EQ(f.pane.selection(), -1);
  EXPECT_EQ(f.field(StatusField::LineCount), "\t1 Zeilen");
  EXPECT_FALSE(f.controls.isEnabled(Button::Convert));
  f.click(Button::Convert);
  EXPECT_TRUE(f.fs.created.empty());
  EXPECT_EQ(f.messages.shown.size(), 1u);
}

// Listing text in UTF-8 is read back into AC1 bytes, which the pane shows
// as the command line lists them, the German letters of strings in code
// page 1252; a character the AC1 cannot hold is named and blocks the
// conversion.
TEST(MainWindowListing, ListingTextIsReadBackOrRefusedNamingTheLine) {
  Fixture f;
  f.load("C:\\in\\U.TXT", bytesOf("10 PRINT \"F\xC3\xBCR\\0C\"\r\n"));
  EXPECT_TRUE(f.messages.shown.empty());
  EXPECT_EQ(f.pane.lines(), std::vector<std::string>{"10 PRINT \"F\xFCR\x0C\""});
  f.click(Button::Convert);
  EXPECT_TRUE(f.fs.files.count("C:\\prog\\U.ABC"));

  Fixture g;
  g.load("C:\\in\\E.TXT", bytesOf("10 PRINT \"\xC3\x84\"\r\n20 PRINT \"\xE2\x82\xAC\"\r\n"));
  ASSERT_EQ(g.messages.shown.size(), 1u);
  EXPECT_EQ(g.messages.shown[0].text, "Zeichen nicht darstellbar: \xE2\x82\xAC (U+20AC), Zeile 2");
  EXPECT_EQ(g.messages.shown[0].caption, "Fehler!");
  EXPECT_EQ(g.pane.lines(), std::vector<std::string>{"10 PRINT \"\xC4\""});
  EXPECT_FALSE(g.controls.isEnabled(Button::Convert));
  g.click(Button::Convert);
  EXPECT_TRUE(g.fs.created.empty());
}

// The window reads a listing's dialect as convert does. Unmarked text that
// GS-Basic could not hold, a statement only AC1-BASIC 6 has, is not
// converted as GS-Basic: the window asks whether to read it as AC1-BASIC 6.
// A first line that names no dialect is refused.
TEST(MainWindowListing, TheDialectOfAListingIsAskedWhereGsBasicCannotHoldIt) {
  const Bytes cursor = bytesOf("   140  CURSOR1,2:E$=INKEY$\r\n");
  Fixture f;
  f.messages.answers.push_back(MessageAnswer::Yes);
  f.load("C:\\in\\A.TXT", cursor);
  // Asked first, and read as AC1-BASIC 6 then, which is not spaced.
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].style, MessageStyle::Question);
  EXPECT_EQ(f.messages.shown[0].text,
            "AC1-BASIC-6-Befehl CURSOR in Zeile 1, den GS-Basic nicht kennt\r\rAls AC1-BASIC-6-Text lesen?");
  EXPECT_EQ(f.field(StatusField::Dialect), text::kDialectAc1);
  f.click(Button::Convert);
  ASSERT_TRUE(f.fs.files.count("C:\\prog\\A.ABC"));
  EXPECT_EQ(hex(f.fs.files["C:\\prog\\A.ABC"]),
            hex(Bytes{0x0F, 0x63, 0x8C, 0x00,                                // link, line 140
                      0xC6, '1', ',', '2', ':', 'E', '$', 0xE2, 0xFF, 0xA1,  // CURSOR1,2:E$=INKEY$
                      0x00, 0x00, 0x00}));

  Fixture g;  // the question answered No
  g.messages.answers.push_back(MessageAnswer::No);
  g.load("C:\\in\\A.TXT", cursor);
  ASSERT_EQ(g.messages.shown.size(), 2u);  // then the spacing of GS-Basic text
  EXPECT_EQ(g.messages.shown[1].text, text::kSpacingNotice);
  EXPECT_FALSE(g.controls.isEnabled(Button::Convert));
  g.click(Button::Convert);
  EXPECT_TRUE(g.fs.created.empty());

  Fixture h;
  h.load("C:\\in\\Q.TXT", bytesOf("#QBASIC\r\n10 PRINT\r\n"));
  ASSERT_FALSE(h.messages.shown.empty());
  EXPECT_EQ(h.messages.shown.back().text, text::kUnknownMark);
  EXPECT_FALSE(h.controls.isEnabled(Button::Convert));
}

// How a listing was read is told before it is saved: its lines sorted as
// typed, its encoding decided from its bytes.
TEST(MainWindowListing, TheNoticesOfAConversionAreShown) {
  Fixture f;
  f.load("C:\\in\\S.TXT", bytesOf("10 PRINT\"GR\xDC\xDF\"\r\n5 END\r\n"));
  f.messages.shown.clear();
  f.click(Button::Convert);
  ASSERT_FALSE(f.messages.shown.empty());
  EXPECT_EQ(f.messages.shown.front().caption, text::kCaptionInfo);
  EXPECT_EQ(f.messages.shown.front().text, std::string(text::kReadAsCp1252) + "\r" + text::kLineMoved + "2");
  EXPECT_TRUE(f.fs.files.count("C:\\prog\\S.ABC"));
}

// The pane shows the German letters of a tokenised program's strings in
// code page 1252; its code keeps the AC1's characters.
TEST(MainWindowListing, TokenisedListingShowsTheGermanLetters) {
  Fixture f;
  const Bytes ac1 = {
      0x0E, 0x63, 0x0A, 0x00,  // link 0x630E, line 10
      'A',  '[',  0xE2, 0x22, 'M',
      ']',  'S',  'S',  0x22,  // A[="M]SS": code keeps '[', the string shows U-umlaut
      0x00,                    // terminator
      0x00, 0x00,              // end marker
  };
  f.load("C:\\in\\P.ABC", ac1);
  f.click(Button::Switch);
  EXPECT_EQ(f.pane.lines(), std::vector<std::string>{"    10  A[=\"M\xDCSS\""});
}

// Convert and save: the first save goes to the proposal without a question,
// and the file holds exactly the converted program.
TEST(MainWindowConvert, SavesTheConvertedProgramBesideTheProgram) {
  Fixture f;
  f.load("C:\\in\\GAME.BAS", kGsImage);
  f.click(Button::Convert);
  const std::string out = "C:\\prog\\GAME.ABC";
  ASSERT_TRUE(f.fs.files.count(out));
  EXPECT_EQ(f.fs.files[out], kGsImageConverted) << hex(f.fs.files[out]);
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].caption, "Fertig");
  EXPECT_EQ(f.messages.shown[0].style, MessageStyle::Information);
  EXPECT_EQ(f.messages.shown[0].text, "Speichern als BASIC.5-Datei erledigt:\r\n\r\nC:\\prog\\GAME.ABC");
}

// Converting again asks; Cancel writes nothing, Yes overwrites, No opens
// the save dialog on the proposal.
// A name outside code page 1252 (UTF-8 in the core, as the open dialog gives
// it) reaches the status field, the output and the message unchanged.
TEST(MainWindowConvert, ANameOutsideCodePage1252IsKeptAsItIs) {
  Fixture f;
  const std::string name = "Spiel \xC3\xBC \xD0\xB4";  // u-umlaut, Cyrillic de
  f.load("C:\\in\\" + name + ".BAS", kGsImage);
  EXPECT_EQ(f.field(StatusField::FileName), name + ".BAS");
  f.click(Button::Convert);
  const std::string out = std::string(kProgramDirectory) + name + ".ABC";
  EXPECT_EQ(f.fs.files[out], kGsImageConverted) << hex(f.fs.files[out]);
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, "Speichern als BASIC.5-Datei erledigt:\r\n\r\n" + out);
}

TEST(MainWindowConvert, SecondConversionAsksBeforeOverwriting) {
  Fixture f;
  f.load("C:\\in\\GAME.BAS", kGsImage);
  const std::string out = "C:\\prog\\GAME.ABC";
  f.fs.files[out] = {0x01, 0x02, 0x03};

  f.messages.answers.push_back(MessageAnswer::Cancel);
  f.click(Button::Convert);
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].style, MessageStyle::Question);
  EXPECT_EQ(f.messages.shown[0].caption, "Fehler!");
  EXPECT_EQ(f.messages.shown[0].text,
            "C:\\prog\\GAME.ABC\r\n\r\nDatei schon vorhanden, \xC3\xBC"
            "berschreiben?");
  EXPECT_EQ(f.fs.files[out], (Bytes{0x01, 0x02, 0x03}));

  f.messages.answers.push_back(MessageAnswer::Yes);
  f.click(Button::Convert);
  EXPECT_EQ(f.fs.files[out], kGsImageConverted) << hex(f.fs.files[out]);

  f.messages.answers.push_back(MessageAnswer::No);
  f.dialogs.saveAnswers.push_back("C:\\elsewhere\\OTHER");
  f.click(Button::Convert);
  EXPECT_EQ(f.dialogs.saveStartPaths, std::vector<std::string>{out});
  EXPECT_EQ(f.fs.files["C:\\elsewhere\\OTHER.ABC"], kGsImageConverted);
  // The next proposal is made from the name written last, in the program's
  // folder, where no such file is yet.
  f.click(Button::Convert);
  EXPECT_EQ(f.fs.files["C:\\prog\\OTHER.ABC"], kGsImageConverted);
}

// One GS-Basic line that converts with findings: 10 NULL:TRON.
const Bytes kGsImageWithFindings = {
    0xFF, 0x60,        // link 0x60FF: the end marker behind this record
    0x0A, 0x00,        // line 10
    0x92, 0x3A, 0xD7,  // NULL, ':', TRON
    0x00,              // terminator
    0x00, 0x00,        // end marker
};

// The findings follow the completion message in one information box; a save
// that was cancelled shows none.
TEST(MainWindowConvert, FindingsFollowTheCompletionMessage) {
  Fixture f;
  f.load("C:\\in\\GAME.BAS", kGsImageWithFindings);
  f.click(Button::Convert);
  ASSERT_EQ(f.messages.shown.size(), 2u);
  EXPECT_EQ(f.messages.shown[0].caption, "Fertig");
  EXPECT_EQ(f.messages.shown[1].caption, "Hinweise zur Konvertierung");
  EXPECT_EQ(f.messages.shown[1].style, MessageStyle::Information);
  EXPECT_EQ(f.messages.shown[1].owner, MessageOwner::MainWindow);
  EXPECT_EQ(f.messages.shown[1].text,
            "Zeile 10: NULL wird zu KEY, einem anderen Befehl in AC1-BASIC\r"
            "Zeile 10: TRON wird zu TRACE 1");

  f.messages.answers.push_back(MessageAnswer::Cancel);  // the file exists now
  f.click(Button::Convert);
  ASSERT_EQ(f.messages.shown.size(), 3u);
  EXPECT_EQ(f.messages.shown[2].style, MessageStyle::Question);
}

// An ASCII listing is converted from the pane's lines as the spacing left them.
TEST(MainWindowConvert, ListingIsTokenisedFromThePaneLines) {
  Fixture f;
  f.load("C:\\in\\LIST.TXT", kRunOnListing);
  f.click(Button::Convert);
  OutputImage expected;
  ASSERT_TRUE(testing::convertStoredListing(f.pane.lines(), TextDialect::Gs, expected).ok());
  const std::string out = "C:\\prog\\LIST.ABC";
  ASSERT_TRUE(f.fs.files.count(out));
  EXPECT_EQ(f.fs.files[out], Bytes(expected.program().begin(), expected.program().end()));
}

// A conversion that fails names the line and saves nothing.
TEST(MainWindowConvert, FailedConversionNamesTheLineAndSavesNothing) {
  Fixture f;
  Bytes file = bytesOf("10 A = 1\r\n20 A$ = \"");
  file.insert(file.end(), 300, 'X');  // a line the tokenizer cannot hold
  f.load("C:\\in\\LIST.TXT", file);
  ASSERT_TRUE(f.messages.shown.empty());
  f.click(Button::Convert);
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].caption, "Fehler!");
  EXPECT_EQ(f.messages.shown[0].text,
            "Zeile zu lang: gespeichert 307 Bytes, h\xC3\xB6"
            "chstens 255, Zeile 2");
  EXPECT_TRUE(f.fs.created.empty());
}

// An AC1-BASIC image enabled by switching views: the click converts
// nothing and says why, in the core's words.
TEST(MainWindowConvert, Ac1ImageIsNeverConverted) {
  Fixture f;
  f.load("C:\\in\\P.ABC", kAc1Image);
  f.click(Button::Switch);
  ASSERT_TRUE(f.controls.isEnabled(Button::Convert));
  f.click(Button::Convert);
  EXPECT_TRUE(f.fs.created.empty());
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, "Schon ein AC1-BASIC-Programm, wird nicht konvertiert!");
  EXPECT_EQ(f.messages.shown[0].caption, "Fehler!");
  EXPECT_EQ(f.messages.shown[0].style, MessageStyle::Warning);
}

TEST(MainWindowInformation, ShowsTheOwnedInformationBox) {
  Fixture f;
  f.click(Button::Info);
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].owner, MessageOwner::MainWindow);
  EXPECT_EQ(f.messages.shown[0].style, MessageStyle::Information);
  EXPECT_EQ(f.messages.shown[0].caption, "Info");
  EXPECT_EQ(f.messages.shown[0].text, text::kInfoText);
  EXPECT_EQ(f.messages.shown[0].text.find('\n'), std::string::npos);
  EXPECT_NE(f.messages.shown[0].text.back(), '\r');
}

// The exit button asks the window to close, and the close request ends the
// dialog with 0 and releases the blocks: a later load does nothing. (Which
// window messages count as a click is the Win32 program's: the Wine suite.)
TEST(MainWindowCommands, ExitAndClose) {
  Fixture f;
  f.click(Button::Exit);
  EXPECT_EQ(f.controls.closeRequests, 1);
  EXPECT_FALSE(f.controls.endResult.has_value());
  f.window.close();
  EXPECT_EQ(f.controls.endResult, 0);
  f.dialogs.openAnswers.push_back("C:\\in\\GAME.BAS");
  f.click(Button::Load);
  EXPECT_EQ(f.dialogs.openAnswers.size(), 1u) << "the open dialog was shown after the close";
}

}  // namespace
}  // namespace korvatex
