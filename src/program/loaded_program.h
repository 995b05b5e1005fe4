// A program file as every front end holds it once loaded: its image and kind,
// the lines the listing pane shows (a plain-text listing after the spacing
// decision), whether it can be converted, the conversion itself and the texts
// of its faults. The front ends only present what it holds.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "check/findings.h"
#include "convert/listing_reading.h"
#include "image/load_source.h"
#include "image/program_image.h"
#include "io/file_system.h"
#include "program/pane_listing.h"
#include "text/listing_mark.h"
#include "views/listing_view.h"

namespace korvatex {

// How a conversion went. On failure nothing of the output may be saved.
struct Conversion {
  bool ok = false;
  // Why it failed, one message a line, each naming its line.
  std::vector<std::string> errors;
  // For a plain-text listing: how it was read (readingNotices).
  std::vector<std::string> notices;
  // Where the converted program may behave differently, when they were
  // asked for; none for AC1-BASIC 6 text, which was not converted from
  // anything.
  std::vector<Finding> findings;
};

enum class FindingsWanted { Yes, No };

class LoadedProgram {
 public:
  struct Options {
    SpacingMode spacing = SpacingMode::Auto;
    // The dialect of a plain-text listing; none: as its first line says,
    // else GS-Basic.
    std::optional<TextDialect> dialect;
    TextEncoding text = TextEncoding::Auto;  // what a plain-text listing's bytes are read as
    // A text whose encoding cannot be decided is read raw, with a notice,
    // instead of refused, where the text is only shown: the window, `list`
    // and the web page.
    bool undecidedTextAsRaw = false;
    // An AC1-BASIC 6 image is taken over as it is (for a tape file made of
    // it) instead of refused.
    bool takeOverAc1Image = false;
  };

  LoadedProgram() = default;
  explicit LoadedProgram(Options options) : options_(options) {}

  // Reads the file at path and detects its kind. On failure nothing is
  // loaded; reason, when given, receives the system's words for an open
  // that failed. A file of kind None loads.
  LoadError load(FileSystem& fs, const std::string& path, std::string* reason = nullptr);
  // Takes the bytes of a file that the front end has read itself (a
  // browser's file, a program taken off a recording), named name, and detects its kind: as load()
  // with a file system, so more than 65,536 bytes give TooLong and load
  // nothing. An empty span loads, as an empty file does.
  // id, when given, is the identity of the file the bytes were made from.
  LoadError load(std::span<const std::uint8_t> bytes, std::string name,
                 std::optional<FileId> id = std::nullopt);
  // Forgets the loaded file.
  void clear();

  bool loaded() const { return image_.fileLoaded; }
  SourceKind kind() const { return detection_.sourceKind; }
  const Detection& detection() const { return detection_; }
  const SourceImage& image() const { return image_; }
  // The file that was read, even when the load failed later on.
  std::optional<FileId> fileId() const { return fileId_; }
  // The path or name it was loaded under, even when the load failed.
  const std::string& name() const { return name_; }

  // The listing before any spacing.
  Listing listing(ListingText text = ListingText::Raw) const;
  // The pane lines: the listing, a plain-text listing spaced as the options
  // say (and only then written as text).
  PaneListing paneListing(ListingText text = ListingText::Raw) const;
  // What keeps the pane lines from being complete, one message a fault, each
  // naming its line: a text line too long for the listing, a line of listing
  // text that does not read back, every line the spacing pass could not
  // hold. Empty when they are complete.
  static std::vector<std::string> listingFaults(const PaneListing& pane);
  // Its parts: the faults that stopped reading the lines (every line of
  // listing text that does not read back, the first twenty of them and how
  // many more), and one message for each line the spacing pass could not
  // hold.
  static std::vector<std::string> readingFaults(const Listing& listing);
  static std::vector<std::string> spacingFaults(const SpacingResult& spacing);

  // Why convert() would refuse the loaded program before converting
  // anything (the first of its errors), or none; the window enables its
  // Convert button on a load by convertible(). A program it allows may
  // still fail in the tokenizer.
  std::optional<std::string> refusal() const;
  bool convertible() const { return !refusal(); }

  // Converts into output: a tokenised GS-Basic image through the token
  // converter; a plain-text listing as its reading made at load
  // (convert/listing_reading.h: the lines as the text split cut them, never
  // spaced, stored as its dialect stores typed lines), GS-Basic records
  // converted as an image's are; an AC1-BASIC 6 image is refused, or copied
  // unchanged under takeOverAc1Image. The findings are collected on the same
  // walk, when wanted. A listing names every line it cannot read.
  Conversion convert(OutputImage& output, FindingsWanted findings = FindingsWanted::Yes) const;

  // What the user is told about how a plain-text listing was read: the
  // encoding where it was decided from the bytes (cp1252, or raw where it
  // could not be), an option that goes against the first line, and the
  // typed lines that were moved, replaced or deleted.
  std::vector<std::string> readingNotices() const;

  // The dialect a plain-text listing is read in: the option's, else the one
  // its first line names, else GS-Basic.
  TextDialect textDialect() const { return textDialect_; }
  // True when neither the option nor a first line named it.
  bool dialectDefaulted() const { return dialectDefaulted_; }
  // Text read as GS-Basic for want of a first line or an option, in which a
  // statement begins with one that only AC1-BASIC 6 has: why it is refused
  // ("AC1-BASIC-6-Befehl CURSOR in Zeile 3, den GS-Basic nicht kennt"),
  // without the ways out that refusal() adds.
  std::optional<std::string> foreignStatement() const;
  // A first line that begins as a mark but names no dialect: why the
  // listing is refused.
  std::optional<std::string> markFault() const;
  // Reads the loaded listing again, in dialect.
  void readAs(TextDialect dialect);

  // The hex dump rows.
  std::vector<std::string> hexDump() const;

 private:
  // How the loaded program is converted, and what stops it before that.
  struct Plan;
  Plan plan() const;

  bool ac1Text() const {
    return textDialect_ == TextDialect::Ac1 && detection_.sourceKind == SourceKind::AsciiListing;
  }
  // Decides the dialect of the loaded listing and reads it.
  void readText();
  // After a load: detects the kind of what error let through, and reads it.
  void detect(LoadError error);

  Options options_;
  SourceImage image_;
  Detection detection_;
  TextDialect textDialect_ = TextDialect::Gs;
  bool dialectDefaulted_ = true;
  // A plain-text listing: its first line, when it is a mark line.
  MarkReading markReading_ = MarkReading::None;
  ListingMark mark_;
  // Its lines as the text split cut them (the mark line emptied), and their
  // reading in its dialect, made once.
  Listing text_;
  std::optional<ListingReading> reading_;
  // Where an undecided text was read raw: the byte and line that showed it.
  std::string rawFallback_;
  std::optional<FileId> fileId_;
  std::string name_;
};

}  // namespace korvatex
