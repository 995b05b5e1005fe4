#include "window/main_window.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "image/detection_report.h"
#include "output/save_output.h"
#include "text/messages.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

// Messages one a line in one box.
std::string oneMessage(const std::vector<std::string>& messages) {
  std::string text;
  for (const std::string& message : messages) text += (text.empty() ? "" : "\r") + message;
  return text;
}

}  // namespace

int collapseBy(const WindowLayout& l) {
  const int spare = l.clientHeight - l.statusBarHeight - (l.buttonRowBottom + l.buttonRowTop);
  return std::clamp(spare, 0, kCollapseBy);
}

int growBy(const WindowLayout& l) {
  return std::max(kGrowBy, l.paneBottom + l.statusBarHeight - l.clientHeight);
}

MainWindow::MainWindow(MainWindowServices services, std::string programDirectory)
    : services_(services), programDirectory_(std::move(programDirectory)) {}

void MainWindow::initialise() {
  setField(StatusField::LoadState, text::kNoFileLoaded);
  services_.pane.clear();
  // The pane shows every byte: a text whose encoding cannot be decided is
  // shown raw, with a notice.
  LoadedProgram::Options options;
  options.undecidedTextAsRaw = true;
  program_ = std::make_unique<LoadedProgram>(options);
  output_ = std::make_unique<OutputImage>();
  listingShown_ = false;
  services_.controls.setHexHeaderVisible(false);
  services_.controls.setEnabled(Button::Switch, false);
  setConvertEnabled(false);
  screen_ = services_.controls.screenSize();
  sizeMainWindow(false);
  services_.controls.setTitle(text::kWindowTitle);
}

void MainWindow::click(Button button) {
  switch (button) {
    case Button::Load:
      load();
      break;
    case Button::Switch:
      switchView();
      break;
    case Button::Convert:
      convert();
      break;
    case Button::Info:
      information();
      break;
    case Button::Exit:
      services_.controls.requestClose();
      break;
  }
}

void MainWindow::sizeMainWindow(bool showPane) {
  services_.pane.clear();
  if (windowGrown_) return;

  const WindowRect outer = services_.controls.windowRect();
  const WindowLayout layout = services_.controls.layout();
  int height = outer.height;
  if (showPane) {
    height += growBy(layout);
    services_.pane.setVisible(true);
    windowGrown_ = true;
  } else {
    height -= collapseBy(layout);
    services_.pane.setVisible(false);
    services_.controls.setHexHeaderVisible(false);
  }
  // Each half on its own, remainders dropped.
  const WindowRect placed{screen_.width / 2 - outer.width / 2, screen_.height / 2 - height / 2, outer.width,
                          height};
  services_.controls.moveWindow(placed);
  services_.status.realign();
}

void MainWindow::resetLoadedState() {
  if (!fileLoaded()) return;
  services_.pane.clear();
  setField(StatusField::LoadState, text::kNoFileLoaded);
  setField(StatusField::Dialect, text::kBlankField);
  setField(StatusField::FileName, text::kBlankField);
  setField(StatusField::LineCount, text::kBlankField);
  services_.controls.setEnabled(Button::Switch, false);
  setConvertEnabled(false);
  program_->clear();
  services_.controls.setHexHeaderVisible(false);
}

void MainWindow::load() {
  if (!blocksAllocated()) return;
  resetLoadedState();
  setConvertEnabled(false);

  savePath_.clear();
  services_.dialogs.askInputFile(savePath_);
  if (savePath_.empty()) return;

  const LoadError error = program_->load(services_.fs, savePath_);
  if (error != LoadError::None) {
    tell(MessageOwner::NoOwner, loadErrorMessage(error), text::kCaptionError, MessageStyle::Plain);
    return;
  }
  setField(StatusField::FileName, fileNameOfPath(savePath_));

  const SourceKind kind = program_->kind();
  if (kind == SourceKind::None) {
    tell(MessageOwner::MainWindow, notRecognisedMessage(program_->detection()), text::kCaptionError,
         MessageStyle::Warning);
    resetLoadedState();
    return;
  }

  const bool ascii = kind == SourceKind::AsciiListing;
  setField(StatusField::LoadState, ascii ? text::kLoadedAscii : text::kLoadedToken);
  // Text that GS-Basic cannot hold is refused as GS-Basic; the user may say
  // it is AC1-BASIC 6, before it is shown (AC1-BASIC 6 text is not spaced).
  if (const std::optional<std::string> foreign = program_->foreignStatement()) {
    const std::string question = *foreign + "\r\r" + text::kAskReadAsAc1;
    if (services_.messages.showMessage(MessageOwner::MainWindow, question, text::kCaptionInfo,
                                       MessageStyle::Question) == MessageAnswer::Yes)
      program_->readAs(TextDialect::Ac1);
  }
  showDialect();
  setConvertEnabled(program_->convertible());
  services_.controls.setEnabled(Button::Switch, true);

  if (ascii) sizeMainWindow(true);
  if (windowGrown_) {
    const bool readable = showListing();
    markListingShown();
    if (!readable) setConvertEnabled(false);
  }
  if (ascii) spaceKeywordsInPane(true);
  if (const std::optional<std::string> fault = program_->markFault()) {
    tell(MessageOwner::MainWindow, *fault, text::kCaptionError, MessageStyle::Warning);
  }
}

void MainWindow::showDialect() {
  const SourceKind kind = program_->kind();
  const bool ascii = kind == SourceKind::AsciiListing;
  const bool ac1 = kind == SourceKind::Ac1Tokenized || (ascii && program_->textDialect() == TextDialect::Ac1);
  // GS-Basic for want of a first line that names it is a guess.
  setField(StatusField::Dialect, ac1                                     ? text::kDialectAc1
                                 : ascii && program_->dialectDefaulted() ? text::kDialectAsciiGuess
                                                                         : text::kDialectGs);
}

void MainWindow::switchView() {
  if (!fileLoaded()) return;
  sizeMainWindow(true);
  if (!listingShown_) {
    const bool readable = showListing();
    markListingShown();
    setConvertEnabled(readable);
    if (program_->kind() == SourceKind::AsciiListing) spaceKeywordsInPane(false);
  } else {
    showHexDump();
    setCaption(Button::Switch, text::kShowListingAgain);
    setConvertEnabled(false);
    listingShown_ = false;
  }
}

void MainWindow::convert() {
  if (!convertEnabled_ || !fileLoaded()) return;
  // The button is on for an AC1-BASIC image's listing too, which is shown,
  // never converted: the core's refusal says why.
  const Conversion conversion = program_->convert(*output_);
  if (!conversion.ok) {
    tell(MessageOwner::MainWindow, oneMessage(conversion.errors), text::kCaptionError, MessageStyle::Warning);
    return;
  }
  // How the text was read, before it is saved so.
  if (!conversion.notices.empty())
    tell(MessageOwner::MainWindow, oneMessage(conversion.notices), text::kCaptionInfo,
         MessageStyle::Information);
  const SaveOutcome saved = saveOutput(SaveServices{services_.fs, services_.messages, services_.dialogs},
                                       programDirectory_, savePath_, *output_, program_->fileId());
  // Behind the completion message: where the program may behave differently.
  if (saved != SaveOutcome::Written) return;
  const std::vector<Finding>& findings = conversion.findings;
  if (!findings.empty())
    tell(MessageOwner::MainWindow, findingsBoxText(findings), text::kFindingsCaption,
         MessageStyle::Information);
}

void MainWindow::information() {
  tell(MessageOwner::MainWindow, text::kInfoText, text::kCaptionInfo, MessageStyle::Information);
}

void MainWindow::close() {
  program_.reset();
  output_.reset();
  services_.controls.endDialog(0);
}

void MainWindow::setField(StatusField field, std::string_view text) {
  services_.status.setField(field, text);
}

void MainWindow::setCaption(Button button, std::string_view text) {
  services_.controls.setCaption(button, text);
}

void MainWindow::tell(MessageOwner owner, std::string_view text, std::string_view caption,
                      MessageStyle style) {
  services_.messages.showMessage(owner, text, caption, style);
}

void MainWindow::setConvertEnabled(bool enabled) {
  convertEnabled_ = enabled;
  services_.controls.setEnabled(Button::Convert, enabled);
}

bool MainWindow::showListing() {
  if (!fileLoaded()) return false;
  services_.pane.clear();
  // The pane shows the German letters of strings, remarks and DATA items in
  // code page 1252, of a tokenised program and of a plain-text listing alike;
  // a conversion reads the program model, never the pane.
  const bool ascii = program_->kind() == SourceKind::AsciiListing;
  const Listing listing = program_->listing(ListingText::Display);
  services_.pane.appendLines(listing.lines);
  // The fault as the core words it, the one that a conversion would name.
  const std::vector<std::string> faults = LoadedProgram::readingFaults(listing);
  const bool fault = !faults.empty();
  if (fault)
    tell(MessageOwner::MainWindow, oneMessage(faults), text::kCaptionError,
         listing.splitFailed ? MessageStyle::Plain : MessageStyle::Warning);
  else
    services_.pane.select(0);
  // Built by appending: GCC 12 warns falsely (-Wrestrict) about "\t" + string.
  std::string count = "\t";
  count += std::to_string(listing.lines.size());
  count += text::kLineCountSuffix;
  setField(StatusField::LineCount, count);
  // A tokenised program converts from its image, whatever its listing.
  return !fault || !ascii;
}

void MainWindow::showHexDump() {
  services_.controls.setHexHeaderVisible(true);
  services_.pane.appendLines(program_->hexDump());
}

void MainWindow::markListingShown() {
  setCaption(Button::Switch, text::kShowHexDump);
  services_.controls.setHexHeaderVisible(false);
  listingShown_ = true;
}

void MainWindow::spaceKeywordsInPane(bool tellUser) {
  const PaneListing lines = program_->paneListing(ListingText::Display);
  if (!lines.spaced()) return;

  if (tellUser)
    tell(MessageOwner::MainWindow, text::kSpacingNotice, text::kCaptionInfo, MessageStyle::Information);
  ListingPane& pane = services_.pane;
  const int selected = pane.selection();
  for (int index : lines.spacing.changedLines)
    pane.replaceLine(index, lines.listing.lines[static_cast<std::size_t>(index)]);
  pane.select(selected);
  if (lines.spacing.overlongLines.empty()) return;

  // The pane shows the line unspaced; the conversion reads it as written.
  tell(MessageOwner::MainWindow, LoadedProgram::spacingFaults(lines.spacing).front(), text::kCaptionError,
       MessageStyle::Warning);
}

}  // namespace korvatex
