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

// Converts the lines of a GS-Basic listing, each kept where it stands, into
// an AC1-BASIC image linked for 0x6300. Each line that holds more than
// blanks and control characters (before its first zero byte, if any) is
// first made into the record that GS-Basic stores for it
// (convert/gs_crunch.h), and that record is converted as a record of a
// GS-Basic image is (convertGsBody): both paths give the same program,
// blanks aside.
//
// Failures, with line the 1-based line and byteCount 0: NoLineNumber,
// LineNumberTooLarge (over kMaxLineNumber); LineTooLong for a line whose
// GS-Basic record exceeds kMaxTokenizerRecord bytes; DoesNotFit for the
// first line whose record would not end below address 0x10000
// (kMaxOutputBytes).
ConvertResult tokenizeListing(std::span<const std::string> lines, OutputImage& output,
                              const GsListingInput& input = {});

// The same for AC1-BASIC 6 text (convert/ac1_tokenizer.h), each line kept
// where it stands; the 1-based lines whose numbers do not ascend go into
// unordered, when given and the conversion succeeds.
ConvertResult tokenizeAc1Listing(std::span<const std::string> lines,
                                 std::span<const std::vector<bool>> literal, OutputImage& output,
                                 std::vector<std::size_t>* unordered = nullptr);

}  // namespace korvatex
