// The main window: owns the loaded program, the converted program, the paths
// and the window flags for the window's whole life, and carries out its
// commands over the window services. The Win32 dialog procedure only turns
// messages into calls of this class.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "image/program_image.h"
#include "io/file_dialogs.h"
#include "io/file_system.h"
#include "io/message_service.h"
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

  // A command from a control. Only a click (notification 0) counts; other
  // notifications and commands without a meaning (Escape among them) are
  // ignored.
  void command(int controlId, int notification);

  // The commands.
  void load();
  void switchView();
  void convert();
  void information();
  // The close request: releases the image blocks and ends the dialog with 0.
  void close();

  // Empties the pane; until the window has grown once: collapses it (flag
  // clear) or grows it for the pane (flag set), centred on the screen.
  void sizeMainWindow(bool showPane);
  // Forgets the loaded file: empty pane, status fields reset, buttons off.
  void resetLoadedState();

  // Read-only state, for the tests.
  bool blocksAllocated() const { return source_ != nullptr; }
  const SourceImage* source() const { return source_.get(); }
  const OutputImage* output() const { return output_.get(); }
  const Detection& detection() const { return detection_; }
  const std::string& dialogPath() const { return dialogPath_; }
  const std::string& programDirectory() const { return programDirectory_; }
  bool windowGrown() const { return windowGrown_; }
  bool listingShown() const { return listingShown_; }
  bool listingSplitFailed() const { return listingSplitFailed_; }
  bool convertEnabled() const { return convertEnabled_; }

 private:
  bool fileLoaded() const { return source_ && source_->fileLoaded; }
  // The program's own texts are code page 1252; the window services take
  // UTF-8, as the paths are.
  void setField(StatusField field, std::string_view text);
  void setCaption(ControlId control, std::string_view text);
  void tell(MessageOwner owner, std::string_view text, std::string_view caption, MessageStyle style);
  void setConvertEnabled(bool enabled);
  // The listing of the loaded file into the pane, its line count into
  // field 3; reports a text split that stopped at an overlong line.
  void showListing();
  void showHexDump();
  // The listing is shown: caption, hex header, flag.
  void markListingShown();
  // Spaces the listing lines in the pane that need it (the same decision as
  // the command line's --spacing=auto), after the information message when
  // tellUser is set. A line too long to be spaced is reported and blocks
  // the conversion.
  void spaceKeywordsInPane(bool tellUser);
  // Whether the listing in the pane may be converted.
  bool shownListingConvertible() const { return !listingSplitFailed_ && !spacingFailed_; }

  MainWindowServices services_;
  std::string programDirectory_;
  std::unique_ptr<SourceImage> source_;
  std::unique_ptr<OutputImage> output_;
  Detection detection_;
  std::string dialogPath_;
  std::optional<FileId> loadedFile_;  // the loaded file, which a save never replaces
  ScreenSize screen_;
  bool windowGrown_ = false;
  bool listingShown_ = false;
  bool listingSplitFailed_ = false;  // the pane holds only the lines before an overlong or unreadable one
  bool spacingFailed_ = false;       // a pane line was too long to be spaced
  bool convertEnabled_ = false;
};

}  // namespace korvatex
