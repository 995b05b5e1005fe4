#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/conversion_observer.h"
#include "convert/convert_result.h"
#include "convert/listing_reading.h"
#include "image/program_image.h"

namespace korvatex {

// The longest line the tokenizer takes, in characters; a longer one fails as
// LineTooLong before it is read.
inline constexpr std::size_t kMaxTokenizerLine = 254;

// The GS-Basic record of a line: line number, body and terminator in at most
// 255 bytes.
inline constexpr std::size_t kMaxTokenizerRecord = 255;

// What a conversion of GS-Basic text may be given beside its lines.
struct GsListingInput {
  // The marks of each line (convert/marked_text.h), or empty when no byte is
  // marked.
  std::span<const std::vector<bool>> literal;
  ConversionObserver* observer = nullptr;
  // Receives, when the conversion succeeds, the 1-based lines kept where
  // they stand although their numbers do not ascend.
  std::vector<std::size_t>* unordered = nullptr;
};

// Converts the lines of a GS-Basic listing into an AC1-BASIC image linked
// for 0x6300. Each line that holds more than blanks and control characters
// (before its first zero byte, if any) is first made into the record that
// GS-Basic stores for it (convert/gs_crunch.h), and that record is converted
// as a record of a GS-Basic image is (convertGsBody): both paths give the
// same program, blanks aside.
//
// A line number not greater than the one before is kept where it stands, as
// in the image the listing was made of, and named in unordered.
//
// Failures, with line the 1-based line and byteCount 0: NoLineNumber,
// LineNumberTooLarge (over kMaxLineNumber); LineTooLong for a line of more
// than kMaxTokenizerLine characters or one whose GS-Basic record exceeds
// kMaxTokenizerRecord bytes; DoesNotFit for the first line whose record
// would not end below address 0x10000 (kMaxOutputBytes).
ConvertResult tokenizeListing(std::span<const std::string> lines, OutputImage& output,
                              const GsListingInput& input = {});

// Its two steps. The records GS-Basic stores for the lines, up to the first
// line that fails, and with EvidenceWanted::Yes the first GS-Basic statement
// that AC1-BASIC 6 lacks (convert/dialect_evidence.h), over all lines.
ListingReading readGsListing(std::span<const std::string> lines, std::span<const std::vector<bool>> literal,
                             EvidenceWanted evidence);
// Those records converted as tokenizeListing does, observer told as there;
// the reading's failure where every record before it fits.
ConvertResult convertGsReading(const ListingReading& reading, OutputImage& output,
                               ConversionObserver* observer = nullptr);

// True when the tokenizer writes a record for line: it holds more than
// blanks and control characters before its first zero byte, if any.
bool givesRecord(std::string_view line);

}  // namespace korvatex
