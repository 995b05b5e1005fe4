// A plain-text listing read as its dialect stores the lines typed into it:
// one reader loop over the lines, the dialect's line reader for each body
// (convert/gs_crunch.h, convert/ac1_tokenizer.h), and then the lines stored
// as the BASIC stores typed lines: in the order of their numbers, a repeated
// number replacing the earlier line, a number alone deleting it. Lines that
// stand as stored (the listing's mark says so) are kept as written instead,
// each as its record, a number alone as an empty one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/conversion_observer.h"
#include "convert/convert_result.h"
#include "convert/marked_text.h"
#include "image/program_image.h"
#include "text/listing_mark.h"

namespace korvatex {

// The GS-Basic and AC1-BASIC 6 record of a line: line number, body and
// terminator in at most 255 bytes.
inline constexpr std::size_t kMaxTokenizerRecord = 255;

// What storing a typed line did to the program besides adding it.
struct StoredLineChange {
  enum class Kind { Moved, Replaced, Deleted };
  Kind kind;
  std::size_t line;  // the 1-based line of the listing
};

struct ListingReading {
  struct Record {
    std::size_t line = 0;  // the 1-based line of the listing
    std::uint16_t number = 0;
    std::uint8_t bangs = 0;  // GS-Basic: the '!' statements (crunchGsBody)
    std::size_t begin = 0;   // the body, in bytes
    std::size_t size = 0;
  };
  // The program's records, in the order stored.
  std::vector<Record> records;
  std::vector<std::uint8_t> bytes;  // the bodies
  // Every line that gives no record although it holds more than blanks:
  // its 1-based line and why, in listing order.
  std::vector<ConvertResult> failures;
  // Typed lines: each line moved, replaced or deleted, in listing order.
  std::vector<StoredLineChange> changes;
  // Lines as stored: the 1-based lines whose numbers do not ascend.
  std::vector<std::size_t> unordered;
  // GS-Basic: the first statement that only AC1-BASIC 6 has where a
  // statement begins (convert/gs_crunch.h), and its 1-based line.
  struct Foreign {
    std::size_t line = 0;
    std::size_t keyword = 0;  // index in Ac1ScanOrder
  };
  std::optional<Foreign> foreign;

  std::span<const std::uint8_t> body(const Record& r) const {
    return std::span(bytes).subspan(r.begin, r.size);
  }
};

// The start of a typed line: its number behind leading blanks and control
// characters, and where the body begins.
struct LineStart {
  std::optional<std::uint32_t> number;  // a value over kMaxLineNumber is kept at kMaxLineNumber + 1
  std::size_t bodyStart = 0;            // the first byte behind the digits
  bool bare = false;                    // nothing but blanks behind the number
};

LineStart parseLineStart(const MarkedText& line);

// Reads lines (bytes, with literal the marks of each, or empty when no byte
// is marked) in dialect. Every line is read; the records are those of a
// reading without failures.
ListingReading readListing(std::span<const std::string> lines, std::span<const std::vector<bool>> literal,
                           TextDialect dialect, bool asStored);

// The records as an AC1-BASIC 6 program linked for 0x6300: GS-Basic records
// converted as those of an image are (observer told as there), AC1-BASIC 6
// records as they are. The reading's failure where every record before it
// fits; DoesNotFit naming the 1-based line of the first that does not.
ConvertResult writeReading(const ListingReading& reading, TextDialect dialect, OutputImage& output,
                           ConversionObserver* observer = nullptr);

// True when a line gives a record: it holds more than blanks and control
// characters before its first zero byte, if any.
bool givesRecord(std::string_view line);

}  // namespace korvatex
