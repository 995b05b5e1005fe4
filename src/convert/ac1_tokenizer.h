// AC1-BASIC 6 text into an AC1-BASIC 6 program, the way the interpreter
// stores the lines typed into it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/bounded_writer.h"
#include "convert/convert_result.h"
#include "convert/listing_reading.h"
#include "convert/marked_text.h"
#include "image/program_image.h"

namespace korvatex {

// The body of one line, behind its line number. From left to right, outside
// strings, REM and ' remarks and DATA items: at each position the first
// keyword of the keyword table, then of the function table (0xFF and its
// byte), that matches there (letter case aside) is written as its token and
// the scan goes on behind it. REM and ' copy the rest of the line, DATA its
// items up to the next ':' outside strings, a string runs up to its closing
// quote or the end of the line. Everything else, blanks included, is copied.
// tokens, when given, receives the position in out of each token written
// (of a function's prefix), in order.
void tokenizeAc1Body(const MarkedText& text, BoundedWriter& out, std::vector<std::size_t>* tokens = nullptr);

// One record per line that holds more than blanks: the line number (digits
// behind leading blanks; at most two blanks behind it belong to it, as the
// listing writes them), then the body. literal holds the marks of each line,
// or is empty when no byte is marked.
//
// A line number not greater than the one before is kept where it stands, as
// in the image the listing was made of (real programs hold such lines); the
// 1-based lines go into unordered, when given and the conversion succeeds.
//
// Failures, with line the 1-based line and byteCount 0: NoLineNumber,
// LineNumberTooLarge (over kMaxLineNumber), LineTooLong (a record over 255
// bytes), DoesNotFit.
ConvertResult tokenizeAc1Listing(std::span<const std::string> lines,
                                 std::span<const std::vector<bool>> literal, OutputImage& output,
                                 std::vector<std::size_t>* unordered = nullptr);

// Its two steps. The records of the lines, up to the first line that fails,
// and with EvidenceWanted::Yes the first AC1-BASIC 6 statement that GS-Basic
// lacks, or INKEY$ (convert/dialect_evidence.h), over all lines.
ListingReading readAc1Listing(std::span<const std::string> lines, std::span<const std::vector<bool>> literal,
                              EvidenceWanted evidence);
// Those records as the program; the reading's failure where every record
// before it fits.
ConvertResult writeAc1Reading(const ListingReading& reading, OutputImage& output);

}  // namespace korvatex
