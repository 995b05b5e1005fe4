// The main window's controller: owns the loaded program (the model every front
// end shares), the converted program, the save path and the window flags for
// the window's whole life, and carries out the button commands over the
// window services. The pane only shows what the model holds. The Win32
// dialog procedure only turns messages into calls of this class.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "image/program_image.h"
#include "io/file_dialogs.h"
#include "io/file_system.h"
#include "io/message_service.h"
#include "program/loaded_program.h"
#include "window/dialog_controls.h"
#include "window/listing_pane.h"
#include "window/status_bar.h"

namespace korvatex {

struct MainWindowServices {
  DialogControls& controls;
  ListingPane& pane;
  StatusBar& status;
  MessageService& messages;
  FileDialogs& dialogs;
  FileSystem& fs;
};

// How much the window shrinks at start, and grows once the pane is needed.
inline constexpr int kCollapseBy = 450;
inline constexpr int kGrowBy = 430;

// The collapse at start: kCollapseBy pixels, but never so many that the
// status bar would cover any part of the button row or of the margin below
// it, which is as wide as the one above it.
int collapseBy(const WindowLayout& layout);
// The growth once the pane is needed: kGrowBy pixels, or more when the
// status bar would otherwise cover the bottom of the list box.
int growBy(const WindowLayout& layout);

class MainWindow {
 public:
  MainWindow(MainWindowServices services, std::string programDirectory);

  // The dialog's initialisation: status field, empty pane, the two image
  // blocks, buttons, the collapsed and centred window, the title. The status
  // window already exists.
  void initialise();

  // A click on a button: its command.
  void click(Button button);

  // The commands.
  void load();
  void switchView();
  void convert();
  void information();
  // The close request: releases the image blocks and ends the dialog with 0.
  void close();

 private:
  // Empties the pane; until the window has grown once: collapses it (flag
  // clear) or grows it for the pane (flag set), centred on the screen.
  void sizeMainWindow(bool showPane);
  // Forgets the loaded file: empty pane, status fields reset, buttons off.
  void resetLoadedState();
  bool blocksAllocated() const { return program_ != nullptr; }
  bool fileLoaded() const { return program_ && program_->loaded(); }
  // Texts and paths, both UTF-8, to the window services.
  void setField(StatusField field, std::string_view text);
  void setCaption(Button button, std::string_view text);
  void tell(MessageOwner owner, std::string_view text, std::string_view caption, MessageStyle style);
  void setConvertEnabled(bool enabled);
  // The loaded program's dialect into field 1.
  void showDialect();
  // The listing of the loaded file into the pane, its line count into
  // field 3. A text split that stopped at an overlong line, or listing text
  // that does not read back, is reported and gives false.
  bool showListing();
  void showHexDump();
  // The listing is shown: caption, hex header, flag.
  void markListingShown();
  // Puts the model's spaced lines into the pane where spacing changed them,
  // after the information message when tellUser is set. A line too long to
  // be spaced is reported and left as it stands; the conversion reads the
  // lines as written either way.
  void spaceKeywordsInPane(bool tellUser);

  MainWindowServices services_;
  std::string programDirectory_;
  std::unique_ptr<LoadedProgram> program_;
  std::unique_ptr<OutputImage> output_;
  // What the next save proposes its name from: the loaded file's path, then
  // the path saved last.
  std::string savePath_;
  ScreenSize screen_;
  bool windowGrown_ = false;
  bool listingShown_ = false;
  bool convertEnabled_ = false;
};

}  // namespace korvatex
