#include "window/main_window.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "check/findings.h"
#include "convert/ascii_tokenizer.h"
#include "convert/listing_spacing.h"
#include "convert/token_converter.h"
#include "image/detect_kind.h"
#include "image/load_source.h"
#include "output/save_output.h"
#include "text/cp1252.h"
#include "text/messages.h"
#include "text/text_helpers.h"
#include "views/hex_dump.h"
#include "views/listing_view.h"

namespace korvatex {
namespace {

std::vector<std::string> linesOf(const ListingPane& pane) {
  std::vector<std::string> lines;
  const int count = pane.lineCount();
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) lines.push_back(pane.lineText(i));
  return lines;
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
  source_ = std::make_unique<SourceImage>();
  output_ = std::make_unique<OutputImage>();
  listingShown_ = false;
  services_.controls.setHexHeaderVisible(false);
  services_.controls.setEnabled(ControlId::SwitchButton, false);
  setConvertEnabled(false);
  screen_ = services_.controls.screenSize();
  sizeMainWindow(false);
  services_.controls.setTitle(cp1252ToUtf8(text::kWindowTitle));
}

void MainWindow::command(int controlId, int notification) {
  if (notification != 0) return;
  switch (static_cast<ControlId>(controlId)) {
    case ControlId::LoadButton:
      load();
      break;
    case ControlId::SwitchButton:
      switchView();
      break;
    case ControlId::ConvertButton:
      convert();
      break;
    case ControlId::InfoButton:
      information();
      break;
    case ControlId::ExitButton:
      services_.controls.requestClose();
      break;
    default:
      break;  // Escape (IDCANCEL) and the rest do nothing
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
  services_.controls.setEnabled(ControlId::SwitchButton, false);
  setConvertEnabled(false);
  source_->fileLoaded = false;
  services_.controls.setHexHeaderVisible(false);
  listingSplitFailed_ = false;
  spacingFailed_ = false;
}

void MainWindow::load() {
  if (!blocksAllocated()) return;
  resetLoadedState();
  setConvertEnabled(false);

  dialogPath_.clear();
  services_.dialogs.askInputFile(dialogPath_);
  if (dialogPath_.empty()) return;

  LoadDetails details;
  const LoadError error = loadSourceFile(services_.fs, dialogPath_, *source_, &details);
  loadedFile_ = details.id;
  if (error != LoadError::None) {
    tell(MessageOwner::NoOwner, loadErrorMessage(error), text::kCaptionError, MessageStyle::Plain);
    return;
  }
  services_.status.setField(StatusField::FileName, fileNameOfPath(dialogPath_));  // a path is UTF-8

  detection_ = detectSourceKind(*source_);
  const SourceKind kind = detection_.sourceKind;
  if (kind == SourceKind::None) {
    tell(MessageOwner::MainWindow, text::kNotRecognised, text::kCaptionError, MessageStyle::Warning);
    resetLoadedState();
    return;
  }

  const bool ascii = kind == SourceKind::AsciiListing;
  setField(StatusField::LoadState, ascii ? text::kLoadedAscii : text::kLoadedToken);
  setField(StatusField::Dialect, ascii                              ? text::kDialectAsciiGuess
                                 : kind == SourceKind::Ac1Tokenized ? text::kDialectAc1
                                                                    : text::kDialectGs);
  setConvertEnabled(kind != SourceKind::Ac1Tokenized);
  services_.controls.setEnabled(ControlId::SwitchButton, true);

  if (ascii) sizeMainWindow(true);
  if (windowGrown_) {
    showListing();
    markListingShown();
    if (!shownListingConvertible()) setConvertEnabled(false);
  }
  if (ascii) spaceKeywordsInPane(true);
}

void MainWindow::switchView() {
  if (!fileLoaded()) return;
  sizeMainWindow(true);
  if (!listingShown_) {
    showListing();
    markListingShown();
    setConvertEnabled(shownListingConvertible());
    if (detection_.sourceKind == SourceKind::AsciiListing) spaceKeywordsInPane(false);
  } else {
    showHexDump();
    setCaption(ControlId::SwitchButton, text::kShowListingAgain);
    setConvertEnabled(false);
    listingShown_ = false;
  }
}

void MainWindow::convert() {
  if (!convertEnabled_ || !fileLoaded()) return;
  ConvertResult result;
  std::vector<std::string> paneLines;
  switch (detection_.sourceKind) {
    case SourceKind::AsciiListing:
      paneLines = linesOf(services_.pane);
      result = tokenizeListing(paneLines, *output_);
      break;
    case SourceKind::GsTokenized:
    case SourceKind::GsMemoryDump:
      result = convertTokens(*source_, detection_, *output_);
      break;
    default:
      return;  // an AC1-BASIC image is shown, never converted
  }
  if (!result.ok()) {
    tell(MessageOwner::MainWindow, conversionFailureText(result), text::kCaptionError, MessageStyle::Warning);
    return;
  }
  const SaveOutcome saved = saveOutput(SaveServices{services_.fs, services_.messages, services_.dialogs},
                                       programDirectory_, dialogPath_, *output_, loadedFile_);
  // Behind the completion message: where the program may behave differently.
  if (saved != SaveOutcome::Written) return;
  const std::vector<Finding> findings = listFindings(*source_, detection_, paneLines, *output_);
  if (!findings.empty())
    tell(MessageOwner::MainWindow, findingsBoxText(findings), text::kFindingsCaption,
         MessageStyle::Information);
}

void MainWindow::information() {
  tell(MessageOwner::MainWindow, text::kInfoText, text::kCaptionInfo, MessageStyle::Information);
}

void MainWindow::close() {
  source_.reset();
  output_.reset();
  services_.controls.endDialog(0);
}

void MainWindow::setField(StatusField field, std::string_view text) {
  services_.status.setField(field, cp1252ToUtf8(text));
}

void MainWindow::setCaption(ControlId control, std::string_view text) {
  services_.controls.setCaption(control, cp1252ToUtf8(text));
}

void MainWindow::tell(MessageOwner owner, std::string_view text, std::string_view caption,
                      MessageStyle style) {
  services_.messages.showMessage(owner, cp1252ToUtf8(text), cp1252ToUtf8(caption), style);
}

void MainWindow::setConvertEnabled(bool enabled) {
  convertEnabled_ = enabled;
  services_.controls.setEnabled(ControlId::ConvertButton, enabled);
}

void MainWindow::showListing() {
  if (!fileLoaded()) return;
  services_.pane.clear();
  // A tokenised program is only shown: its German letters as letters. A
  // plain-text listing's lines are the working text of the conversion and
  // keep the AC1's bytes.
  const bool ascii = detection_.sourceKind == SourceKind::AsciiListing;
  const Listing listing = buildListing(*source_, detection_, ascii ? ListingText::Raw : ListingText::Display);
  services_.pane.appendLines(listing.lines);
  const bool undecodable = listing.decodeStatus != DecodeStatus::Ok;
  listingSplitFailed_ = listing.splitFailed || undecodable;
  spacingFailed_ = false;
  if (listing.splitFailed)
    tell(MessageOwner::MainWindow, text::kAsciiListingFault, text::kCaptionError, MessageStyle::Plain);
  else if (undecodable)
    tell(MessageOwner::MainWindow,
        (listing.decodeStatus == DecodeStatus::BadEscape ? text::kBadEscape : text::kUnrepresentable) +
            toDecimal(static_cast<std::int32_t>(listing.decodeFailedLine + 1)),
        text::kCaptionError, MessageStyle::Warning);
  else
    services_.pane.select(0);
  // Built by appending: GCC 12 warns falsely (-Wrestrict) about "\t" + string.
  std::string count = "\t";
  count += toDecimal(services_.pane.lineCount());
  count += text::kLineCountSuffix;
  setField(StatusField::LineCount, count);
}

void MainWindow::showHexDump() {
  services_.controls.setHexHeaderVisible(true);
  services_.pane.appendLines(buildHexDump(*source_, detection_));
}

void MainWindow::markListingShown() {
  setCaption(ControlId::SwitchButton, text::kShowHexDump);
  services_.controls.setHexHeaderVisible(false);
  listingShown_ = true;
}

void MainWindow::spaceKeywordsInPane(bool tellUser) {
  ListingPane& pane = services_.pane;
  std::vector<std::string> lines = linesOf(pane);
  const SpacingResult spaced = spaceListing(lines, SpacingMode::Auto);
  if (spaced.changedLines.empty() && spaced.overlongLines.empty()) return;

  if (tellUser)
    tell(MessageOwner::MainWindow, text::kSpacingNotice, text::kCaptionInfo, MessageStyle::Information);
  const int selected = pane.selection();
  for (int index : spaced.changedLines) pane.replaceLine(index, lines[static_cast<std::size_t>(index)]);
  pane.select(selected);
  if (spaced.overlongLines.empty()) return;

  spacingFailed_ = true;
  setConvertEnabled(false);
  tell(MessageOwner::MainWindow, text::kLineNotSpaced + toDecimal(spaced.overlongLines.front() + 1),
       text::kCaptionError, MessageStyle::Warning);
}

}  // namespace korvatex
