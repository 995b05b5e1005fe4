// Any text through the line split, the spacing decision, the keyword spacing
// pass and the reading of the lines as written; and as the bodies of an image of each
// dialect, through list and convert.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "convert/ac1_tokenizer.h"
#include "convert/gs_crunch.h"
#include "convert/listing_reading.h"
#include "fuzz_check.h"
#include "output_lines.h"
#include "support/listing_round_trip.h"
#include "support/program_files.h"
#include "support/program_image_fault.h"
#include "support/stored_listing.h"
#include "text/listing_text.h"
#include "views/body_text.h"
#include "views/keyword_spacing.h"
#include "views/listing_spacing.h"
#include "views/listing_view.h"

using namespace korvatex;

namespace {

// The lines of a text without zero bytes, cut at CR LF, CR and LF, with no
// empty line behind a final line end.
std::vector<std::string> plainSplit(std::span<const std::uint8_t> text) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = static_cast<char>(text[i]);
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(line);
  return lines;
}

// A line as C text, bytes outside 0x20..0x7E escaped.
std::string escaped(const std::string& line) {
  std::string out;
  for (char c : line) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      out += c;
    } else {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      out += "\\x";
      out += kDigits[b >> 4];
      out += kDigits[b & 15];
    }
  }
  return out;
}

// Keywords are written back in upper case.
bool sameLetter(char a, char b) {
  auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
  return upper(a) == upper(b);
}

// The spaced line must be the old one with blanks put in, and none of them
// inside a string: between a quote and the next one, or the line's end.
// Outside strings, letters may change case.
bool onlyBlanksOutsideStrings(const std::string& before, const std::string& after, std::string& why) {
  std::size_t i = 0;
  bool insideString = false;
  for (std::size_t j = 0; j < after.size(); ++j) {
    if (i < before.size() && (after[j] == before[i] || (!insideString && sameLetter(after[j], before[i])))) {
      if (before[i] == '"') insideString = !insideString;
      ++i;
      continue;
    }
    if (after[j] != ' ') {
      why = "character " + std::to_string(j) + " is neither the old text nor a blank";
      return false;
    }
    if (insideString) {
      why = "blank put in at " + std::to_string(j) + " inside a string";
      return false;
    }
  }
  if (i != before.size()) {
    why = "the old text ends at " + std::to_string(i) + " of " + std::to_string(before.size());
    return false;
  }
  return true;
}

// Marks the listed line indices.
std::vector<bool> markedLines(const std::vector<int>& indices, std::size_t count) {
  std::vector<bool> marked(count, false);
  for (int k : indices) {
    FUZZ_REQUIRE(k >= 0 && static_cast<std::size_t>(k) < count, "line index %d of %zu lines", k, count);
    marked[static_cast<std::size_t>(k)] = true;
  }
  return marked;
}

// The record GS-Basic stores for a line: its body behind the number.
std::vector<std::uint8_t> crunched(const std::string& line) {
  const MarkedText text{line};
  const std::size_t body = parseLineStart(text).bodyStart;
  std::vector<std::uint8_t> buffer(line.size() + 1);
  BoundedWriter out(buffer);
  crunchGsBody(text.from(body), body, out);
  buffer.resize(out.size());
  return buffer;
}

// Spacing sets keywords apart only where GS-Basic reads them: the spaced
// line gives the record the line gave, blanks outside strings aside (the
// blank the pass puts behind REM and DATA goes into their text).
void checkReadAlike(const std::string& before, const std::string& after, std::size_t index) {
  FUZZ_REQUIRE(testing::withoutBlanks(crunched(before)) == testing::withoutBlanks(crunched(after)),
               "spaced line %zu reads as another record\n  before: %s\n  after:  %s", index,
               escaped(before).c_str(), escaped(after).c_str());
}

// With auto, no line is left in which spacing would still be wanted: every
// keyword that GS-Basic reads outside strings, remarks and DATA items, and
// the pass sets apart, stands apart as a word.
void checkAutoSpacing(const std::vector<std::string>& lines) {
  std::vector<std::string> automatic = lines;
  const SpacingResult result = spaceListing(automatic, SpacingMode::Auto);
  const std::vector<bool> overlong = markedLines(result.overlongLines, automatic.size());
  for (std::size_t i = 0; i < automatic.size(); ++i) {
    // A '!' is the AC1 statement by its column, which the blanks move: the
    // property is about keywords only.
    if (overlong[i] || automatic[i].substr(0, 16).find('!') != std::string::npos) continue;
    FUZZ_REQUIRE(!needsKeywordSpacing(MarkedText{automatic[i]}),
                 "auto left keywords run together in line %zu: %s", i, escaped(automatic[i]).c_str());
  }
}

void checkTokenized(std::span<const std::string> lines, const char* what) {
  static OutputImage output;
  const ConvertResult result = korvatex::testing::convertStoredListing(lines, TextDialect::Gs, output);
  if (!result.ok()) {
    FUZZ_REQUIRE(output.byteCount == 0, "%s: a failed tokenization left byteCount %u", what,
                 output.byteCount);
    FUZZ_REQUIRE(result.line >= 1 && result.line <= lines.size(), "%s: failure at line %zu of %zu", what,
                 result.line, lines.size());
    if (result.status == ConvertResult::Status::LineTooLong) {
      // A body is never longer than the text behind the line number (plus
      // the "=INKEY$" of an INKEY), so a line of up to 251 characters always
      // fits its record.
      const std::size_t length = lines[result.line - 1].size();
      FUZZ_REQUIRE(length > 251, "%s: line %zu of %zu characters called too long", what, result.line, length);
    }
    return;
  }
  const std::string fault = korvatex::testing::outputImageFault(output);
  FUZZ_REQUIRE(fault.empty(), "%s: malformed output image: %s", what, fault.c_str());
  const std::size_t records = fuzzing::outputLineNumbers(output).size();
  FUZZ_REQUIRE(records <= lines.size(), "%s: %zu records from %zu lines", what, records, lines.size());
}

// Listing text reads back into the bytes it was written from: a text line
// through encodeTextLine, a record body of either dialect through
// BodyTextWriter; an AC1-BASIC body also tokenises back into itself.
void checkListingText(std::span<const std::string> lines) {
  DecodedLine decoded;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string text = encodeTextLine(lines[i]);
    FUZZ_REQUIRE(decodeListingLine(text, decoded) == DecodeStatus::Ok,
                 "line %zu: its text does not read back", i);
    FUZZ_REQUIRE(decoded.bytes == lines[i], "line %zu: read back differs\n  line: %s\n  text: %s", i,
                 escaped(lines[i]).c_str(), escaped(text).c_str());

    // The same bytes as a record body (a body holds no zero byte).
    if (lines[i].size() > 250) continue;
    const std::span<const std::uint8_t> body(reinterpret_cast<const std::uint8_t*>(lines[i].data()),
                                             lines[i].size());
    for (const bool ac1 : {false, true}) {
      std::string bodyText;
      BodyTextWriter().append(bodyText, body, ac1 ? kAc1Basic : kGsBasic);
      FUZZ_REQUIRE(decodeListingLine(bodyText, decoded) == DecodeStatus::Ok,
                   "body %zu (%s): text does not read back", i, ac1 ? "AC1" : "GS");
      if (!ac1) continue;
      std::array<std::uint8_t, 1024> buffer{};
      BoundedWriter out(buffer);
      tokenizeAc1Body(MarkedText{decoded.bytes, &decoded.literal, 0}, out);
      FUZZ_REQUIRE(!out.overflowed() && out.size() == body.size() &&
                       std::equal(body.begin(), body.end(), buffer.begin()),
                   "AC1 body %zu does not tokenise back\n  body: %s\n  text: %s", i,
                   escaped(lines[i]).c_str(), escaped(bodyText).c_str());
    }
  }
}

// The AC1-BASIC 6 tokenizer over the lines read as they stand.
void checkAc1Tokenized(std::span<const std::string> lines) {
  static OutputImage output;
  const ConvertResult result = korvatex::testing::convertStoredListing(lines, TextDialect::Ac1, output);
  if (!result.ok()) {
    FUZZ_REQUIRE(output.byteCount == 0, "AC1 text: a failed tokenization left byteCount %u",
                 output.byteCount);
    FUZZ_REQUIRE(result.line >= 1 && result.line <= lines.size(), "AC1 text: failure at line %zu of %zu",
                 result.line, lines.size());
    return;
  }
  const std::string fault = korvatex::testing::outputImageFault(output);
  FUZZ_REQUIRE(fault.empty(), "AC1 text: malformed output image: %s", fault.c_str());
}

}  // namespace

// The input's runs of bytes between zero bytes as the bodies of an image of
// each dialect (lines 10, 20, ...): listed as listing text and converted
// back with the defaults, each gives its program (blanks aside for GS-Basic,
// exactly for AC1-BASIC 6), or a refusal naming a line where the image
// itself does not convert; never another program.
void checkListingRoundTrip(std::span<const std::uint8_t> text) {
  std::vector<testing::ProgramLine> lines;
  testing::Bytes body;
  for (std::size_t i = 0; i <= text.size() && lines.size() < 64; ++i) {
    if (i < text.size() && text[i] != 0) {
      body.push_back(text[i]);
      continue;
    }
    if (!body.empty()) lines.push_back({static_cast<std::uint16_t>(10 * (lines.size() + 1)), body});
    body.clear();
  }
  if (lines.empty()) return;
  for (const std::uint16_t base : {kGsProgramAddress, kAc1ProgramAddress}) {
    const testing::Bytes image = testing::linkedProgram(base, lines);
    if (image.size() > kImageCapacity) return;
    std::string why;
    FUZZ_REQUIRE(testing::listAndConvertBack(image, why) != testing::ListingRoundTrip::Differs,
                 "%s image listed and converted back differs: %s", base == kGsProgramAddress ? "GS" : "AC1",
                 why.c_str());
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> text(data, size);
  const Listing listing = splitTextLines(text);
  for (std::size_t i = 0; i < listing.lines.size(); ++i) {
    const std::string& line = listing.lines[i];
    FUZZ_REQUIRE(line.size() <= kMaxListingLine, "line %zu has %zu characters", i, line.size());
    FUZZ_REQUIRE(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos,
                 "line %zu holds a line end or a zero byte", i);
  }
  if (listing.splitFailed)
    FUZZ_REQUIRE(listing.failedLine == listing.lines.size(), "split failed at line %zu after %zu lines",
                 listing.failedLine, listing.lines.size());

  bool hasZero = false;
  for (std::uint8_t b : text) hasZero = hasZero || b == 0;
  if (!hasZero && !listing.splitFailed) {
    const std::vector<std::string> expected = plainSplit(text);
    FUZZ_REQUIRE(expected == listing.lines, "%zu lines split, %zu expected", listing.lines.size(),
                 expected.size());
  }

  checkAutoSpacing(listing.lines);
  std::vector<std::string> spaced = listing.lines;
  const SpacingResult spacing = spaceKeywords(spaced);
  FUZZ_REQUIRE(spaced.size() == listing.lines.size(), "the spacing pass changed the number of lines");
  const std::vector<bool> changed = markedLines(spacing.changedLines, spaced.size());
  const std::vector<bool> overlong = markedLines(spacing.overlongLines, spaced.size());
  for (std::size_t i = 0; i < spaced.size(); ++i) {
    const std::string& before = listing.lines[i];
    const std::string& after = spaced[i];
    if (!changed[i]) {
      FUZZ_REQUIRE(after == before, "line %zu changed without being reported", i);
      continue;
    }
    FUZZ_REQUIRE(!overlong[i], "overlong line %zu was changed", i);
    FUZZ_REQUIRE(after.size() <= kMaxSpacedLine, "spaced line %zu has %zu characters", i, after.size());
    std::string why;
    FUZZ_REQUIRE(onlyBlanksOutsideStrings(before, after, why),
                 "spaced line %zu: %s\n  before: %s\n  after:  %s", i, why.c_str(), escaped(before).c_str(),
                 escaped(after).c_str());
    checkReadAlike(before, after, i);
  }

  checkListingText(listing.lines);
  checkAc1Tokenized(listing.lines);
  checkTokenized(listing.lines, "unspaced");
  checkTokenized(spaced, "spaced");
  checkListingRoundTrip(text);
  return 0;
}
