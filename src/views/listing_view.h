#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image/program_image.h"
#include "text/listing_text.h"

namespace korvatex {

// The longest line a listing holds, in characters: the record walk stops in
// front of a record whose line would be longer, and a text line that would
// reach one more stops the split.
inline constexpr std::size_t kMaxListingLine = 4095;

// How a listing spells out what a line holds.
enum class ListingText {
  Raw,      // the bytes as they are, tokens as keywords, unknown tokens as '?'
  Utf8,     // listing text: German letters and escapes, lossless (text/listing_text.h)
  Display,  // Raw, with the German letters of strings, remarks and DATA in code page 1252
};

struct Listing {
  std::vector<std::string> lines;
  // The text split stopped at a line of 4096 characters or more; lines holds
  // the lines before it, and failedLine is that line's 0-based index.
  bool splitFailed = false;
  std::size_t failedLine = 0;
  // The record walk stopped at a record whose line would be longer than
  // kMaxListingLine: lines holds the lines before it, failedLine is its
  // 0-based index and failedLineNumber its BASIC line number.
  bool recordTooLong = false;
  std::uint16_t failedLineNumber = 0;
  // A plain-text listing written as listing text was read back into its
  // bytes; literal[i] marks the bytes of lines[i] that came from escapes.
  bool decoded = false;
  std::vector<std::vector<bool>> literal;
  // A line of such a text did not read back: lines holds the lines before
  // it, and decodeFailedLine is its 0-based index.
  DecodeStatus decodeStatus = DecodeStatus::Ok;
  std::size_t decodeFailedLine = 0;
  // Every line of such a text that did not read back, the first included:
  // its 0-based index, why, and what (undecodedText).
  struct DecodeFault {
    std::size_t line;
    DecodeStatus status;
    std::string what;
  };
  std::vector<DecodeFault> decodeFaults;
  // The text's encoding could not be decided (TextEncoding::Undecided): its
  // lines are the bytes as they are; undecidedByte is the first byte that
  // shows it, in the 0-based line undecidedLine.
  bool undecided = false;
  std::uint8_t undecidedByte = 0;
  std::size_t undecidedLine = 0;
};

// The listing of the loaded image: an AsciiListing cut into its text lines
// (behind the tape header, when there is one), a tokenised image walked
// along its links with keywords spelled out. Empty when no file is loaded or
// the kind is None.
//
// The record walk stays inside the image and always ends: it stops, keeping
// the lines so far, at a zero link, at a link whose record would begin
// before the image or whose header would run past its end, at a link back to
// a record already shown, and at a body that reaches the image's end without
// its terminator. It also stops in front of a record whose line would be
// longer than kMaxListingLine characters (a body of more than 510 bytes can
// make one): a line is never cut.
//
// A plain-text listing is read as the detection's text encoding says:
// listing text (UTF-8, or UTF-16 behind its byte order mark) back into its
// bytes (a line that does not read back stops the listing there), code page
// 1252 with its German letters as the AC1's codes, raw as it is. With
// ListingText::Utf8 every line comes out as listing text; a tokenised
// program's listing then begins with its mark line (text/listing_mark.h),
// and each line is written so that the reader of its dialect reads it back
// into the very bytes of its record (views/body_text.h).
Listing buildListing(const SourceImage& image, const Detection& detection,
                     ListingText text = ListingText::Raw);

// Writes the lines of a plain-text listing (bytes, as read) as listing
// text, the bytes that came from escapes as escapes. A line that would grow past
// kMaxListingLine stops them there, as in the text split.
void writeAsListingText(Listing& listing);

// Cuts text into lines at CR LF, a lone CR and a lone LF; line ends are not
// part of the lines. A line end at the very end gives no empty last line;
// two line ends in a row give an empty line. A zero byte ends nothing and is
// left out of its line (a pane line cannot hold one); the rest of the line
// is kept. A line that would reach 4096 characters stops the split.
Listing splitTextLines(std::span<const std::uint8_t> text);

}  // namespace korvatex
