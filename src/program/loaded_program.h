// A program file as both front ends hold it once loaded: its image and kind,
// the lines the listing pane shows (a plain-text listing after the spacing
// decision), whether it can be converted, the conversion itself and the texts
// of its faults. The window and the command line only present what it holds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check/findings.h"
#include "convert/dialect_evidence.h"
#include "convert/listing_reading.h"
#include "image/load_source.h"
#include "image/program_image.h"
#include "io/file_system.h"
#include "program/pane_listing.h"
#include "views/listing_view.h"

namespace korvatex {

// What the text of a plain-text listing is written in.
enum class TextDialect {
  Auto,  // told by the statements it holds (convert/dialect_evidence.h)
  Gs,    // GS-Basic: read as GS-Basic stores typed lines, then converted into AC1-BASIC 6
  Ac1,   // AC1-BASIC 6: tokenised as AC1-BASIC 6 stores typed lines
};

// How a conversion went. On failure nothing of the output may be saved.
struct Conversion {
  bool ok = false;
  // Why it failed, one message a line, each naming its line.
  std::vector<std::string> errors;
  // For a plain-text listing: how it was read (readingNotices), and the
  // lines kept where they stand although their numbers do not ascend.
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
    TextDialect dialect = TextDialect::Auto;
    TextEncoding text = TextEncoding::Auto;  // what a plain-text listing's bytes are read as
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
  // Forgets the loaded file.
  void clear();

  bool loaded() const { return image_.fileLoaded; }
  SourceKind kind() const { return detection_.sourceKind; }
  const Detection& detection() const { return detection_; }
  const SourceImage& image() const { return image_; }
  // The file that was read, even when the load failed later on.
  std::optional<FileId> fileId() const { return fileId_; }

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
  // Its parts: the fault that stopped reading the lines, if any, and one
  // message for each line the spacing pass could not hold.
  static std::optional<std::string> readingFault(const Listing& listing);
  static std::vector<std::string> spacingFaults(const SpacingResult& spacing);

  // Why convert() would refuse the loaded program before converting
  // anything (the first of its errors), or none: the text both front ends
  // show. A program it allows may still fail in the tokenizer.
  std::optional<std::string> refusal() const;
  bool convertible() const { return !refusal(); }

  // Converts into output: a tokenised GS-Basic image through the token
  // converter, a plain-text listing, as the text split cut it (never
  // spaced), through the tokenizer of its dialect; an AC1-BASIC 6 image is
  // refused, or copied unchanged under takeOverAc1Image. The findings are
  // collected on the same walk, when wanted.
  Conversion convert(OutputImage& output, FindingsWanted findings = FindingsWanted::Yes) const;

  // What the user is told about how a plain-text listing was read, where it
  // was guessed: code page 1252, AC1-BASIC 6 text and the statement that
  // told it.
  std::vector<std::string> readingNotices() const;

  // The dialect a plain-text listing is read in: as the options say, or
  // under Auto as its evidence tells (convert/dialect_evidence.h), else
  // GS-Basic. A listing that list wrote (each line number in six columns and
  // two blanks) that tells neither, whose two readings give the same program
  // blanks aside, is tokenised as AC1-BASIC 6 all the same, which keeps the
  // blanks of the image listed: the text of an AC1-BASIC 6 program
  // converted from GS-Basic is often the very text of the GS-Basic program.
  TextDialect textDialect() const { return textDialect_; }
  // Under Auto, why a listing is not converted: it holds statements of both
  // dialects (naming a line of each), or list wrote it, it tells neither and
  // its two readings differ (naming the first line where they do).
  std::optional<std::string> dialectFault() const;

  // The hex dump rows.
  std::vector<std::string> hexDump() const;

 private:
  // How the loaded program is converted, and what stops it before that.
  struct Plan;
  Plan plan() const;

  bool ac1Text() const {
    return textDialect_ == TextDialect::Ac1 && detection_.sourceKind == SourceKind::AsciiListing;
  }
  // Sets textDialect_, evidence_ and the readings for the loaded file.
  void chooseDialect();

  Options options_;
  SourceImage image_;
  Detection detection_;
  TextDialect textDialect_ = TextDialect::Gs;
  // A plain-text listing: its lines as the text split cut them, and under
  // Auto its reading in each dialect, made once for the choice and kept for
  // the conversion.
  Listing text_;
  std::optional<ListingReading> gsReading_;
  std::optional<ListingReading> ac1Reading_;
  DialectEvidence evidence_;
  EvidenceKinds evidenceKinds_ = EvidenceKinds::All;  // the kinds that count for the loaded listing
  // Under Auto, a listing that list wrote without evidence of either
  // dialect: both readings give the same program blanks aside, or the line
  // number of the first record where they differ.
  bool readingsAgree_ = false;
  std::vector<Finding> gsFindings_;  // where they agree: the GS-Basic reading's findings
  std::optional<std::uint16_t> ambiguousLine_;
  std::optional<FileId> fileId_;
};

}  // namespace korvatex
