#include "views/listing_view.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "image/byte_reader.h"
#include "keywords/keywords.h"
#include "keywords/named_tokens.h"
#include "keywords/stored_line_walk.h"
#include "text/listing_mark.h"
#include "views/body_text.h"

namespace korvatex {
namespace {

constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::string_view kUnknownToken = "?";

// Columns 1-6: the line number right-aligned in six places; then two blanks.
constexpr std::size_t kNumberColumns = 6;
constexpr std::string_view kBehindNumber = "  ";

void appendLineNumber(std::string& line, std::uint16_t number) {
  const std::string digits = std::to_string(number);
  line.append(kNumberColumns - digits.size(), ' ');
  line += digits;
  line += kBehindNumber;
}

// Spells out one record body as the interpreter lists it: every token
// outside strings by its keyword, '?' for a byte from 0x80 up that is none.
// With kGerman the German letters of strings, remarks and DATA items are
// shown in code page 1252. Stops once the line is past its limit.
template <bool kGerman>
void appendBody(std::string& line, std::span<const std::uint8_t> body, const Dialect& dialect) {
  StoredLineWalk walk(dialect, body);
  StoredPiece p;
  // One character past the limit is enough to know the line is too long.
  while (line.size() <= kMaxListingLine && walk.next(p)) {
    switch (p.kind) {
      case StoredPiece::Kind::Characters: {
        const TextPart part = p.part == StoredPiece::Part::Code ? TextPart::Code : TextPart::Text;
        for (std::size_t i = p.begin; i < p.end(); ++i) {
          std::uint8_t b = body[i];
          if constexpr (kGerman) b = displayCharacter(b, part);
          line += static_cast<char>(b);
        }
        break;
      }
      case StoredPiece::Kind::KeywordToken:
        line += *dialect.keywordText(body[p.begin]);
        break;
      case StoredPiece::Kind::FunctionToken:
        line += *dialect.functionText(body[p.begin + 1]);
        break;
      case StoredPiece::Kind::NoToken:
        line += kUnknownToken;
        break;
    }
  }
}

Listing walkRecords(const SourceImage& image, const Detection& detection, ListingText text) {
  Listing listing;
  const std::span<const std::uint8_t> block = image.block();
  ByteReader r(block);
  const Dialect& dialect = dialectOf(detection.sourceKind);
  const std::int64_t h = static_cast<std::int64_t>(headerOffset(detection));
  const std::int64_t base = linkBaseAddress(detection.sourceKind);
  const std::int64_t end = static_cast<std::int64_t>(block.size());

  BodyTextWriter bodyText;
  // Records already shown, by offset: a link back to one ends the walk.
  std::vector<bool> visited(block.size(), false);
  // Typed in, a number that does not ascend or one without a body would
  // not be stored as it stands here.
  bool asStored = false;
  std::optional<std::uint16_t> previous;
  std::int64_t pos = static_cast<std::int64_t>(programStartOffset(detection));
  for (;;) {
    if (pos < 0 || pos + static_cast<std::int64_t>(kRecordHeaderSize) > end) break;
    const std::size_t at = static_cast<std::size_t>(pos);
    if (visited[at]) break;
    visited[at] = true;

    const std::uint16_t link = r.u16le(at);
    if (link == 0) break;
    const std::size_t bodyStart = at + kRecordHeaderSize;
    const auto terminator =
        std::find(block.begin() + static_cast<std::ptrdiff_t>(bodyStart), block.end(), std::uint8_t{0});
    if (terminator == block.end()) break;

    std::string line;
    line.reserve(kNumberColumns + kBehindNumber.size() + 2 * (terminator - block.begin() - bodyStart));
    const std::uint16_t number = r.u16le(at + 2);
    appendLineNumber(line, number);
    // A body of blanks alone, or none, would read as a number alone.
    const bool blankBody = std::all_of(block.begin() + static_cast<std::ptrdiff_t>(bodyStart), terminator,
                                       [](std::uint8_t b) { return b == ' '; });
    if ((previous && number <= *previous) || blankBody) asStored = true;
    previous = number;
    const std::span<const std::uint8_t> body(block.begin() + static_cast<std::ptrdiff_t>(bodyStart),
                                             terminator);
    switch (text) {
      case ListingText::Raw:
        appendBody<false>(line, body, dialect);
        break;
      case ListingText::Display:
        appendBody<true>(line, body, dialect);
        break;
      case ListingText::Utf8:
        bodyText.append(line, body, dialect);
        break;
    }
    // A cut line would read back as another program: the listing stops.
    if (line.size() > kMaxListingLine) {
      listing.recordTooLong = true;
      listing.failedLine = listing.lines.size();
      listing.failedLineNumber = r.u16le(at + 2);
      break;
    }
    listing.lines.push_back(std::move(line));

    pos = h + link - base;
  }
  if (text == ListingText::Utf8) {
    const TextDialect markDialect = &dialect == &kAc1Basic ? TextDialect::Ac1 : TextDialect::Gs;
    listing.lines.insert(listing.lines.begin(), markLine({markDialect, asStored}));
    if (listing.recordTooLong) ++listing.failedLine;
  }
  return listing;
}

// The text lines of a plain-text listing; listing text is read back into its
// bytes, and with ListingText::Utf8 written out again as listing text.
Listing readTextListing(std::span<const std::uint8_t> text, ListingText mode, TextEncoding encoding);

}  // namespace

Listing splitTextLines(std::span<const std::uint8_t> text) {
  Listing listing;
  const std::uint8_t* p = text.data();
  const std::uint8_t* const end = p + text.size();
  while (p != end) {
    // The line up to its end, and the zero bytes it holds.
    const std::uint8_t* lineEnd = p;
    std::size_t zeros = 0;
    for (; lineEnd != end; ++lineEnd) {
      const std::uint8_t b = *lineEnd;
      if (b > kCarriageReturn) continue;
      if (b == kCarriageReturn || b == kLineFeed) break;
      if (b == 0) ++zeros;
    }
    const std::size_t kept = static_cast<std::size_t>(lineEnd - p) - zeros;
    if (kept > kMaxListingLine) {
      listing.splitFailed = true;
      listing.failedLine = listing.lines.size();
      return listing;
    }
    if (zeros == 0) {
      listing.lines.emplace_back(reinterpret_cast<const char*>(p), kept);
    } else {  // a pane line cannot hold a zero byte
      std::string& line = listing.lines.emplace_back();
      line.reserve(kept);
      for (const std::uint8_t* q = p; q != lineEnd; ++q)
        if (*q != 0) line += static_cast<char>(*q);
    }
    if (lineEnd == end) break;
    p = lineEnd + 1;
    if (*lineEnd == kCarriageReturn && p != end && *p == kLineFeed) ++p;
  }
  return listing;
}

namespace {

Listing readTextListing(std::span<const std::uint8_t> text, ListingText mode, TextEncoding encoding) {
  if (encoding == TextEncoding::Auto) encoding = decideTextEncoding(text);
  std::string transcoded;  // UTF-16 text as UTF-8
  if (encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be) {
    transcoded = utf16ToUtf8(text, encoding == TextEncoding::Utf16Be);
    text = std::span(reinterpret_cast<const std::uint8_t*>(transcoded.data()), transcoded.size());
    encoding = TextEncoding::Utf8;
  }
  const bool encoded = encoding == TextEncoding::Utf8;
  Listing listing = splitTextLines(text.subspan(byteOrderMarkLength(text, encoding)));
  if (encoding == TextEncoding::Undecided) {
    const std::size_t at = undecidedByteOffset(text);
    listing.undecided = true;
    listing.undecidedByte = at < text.size() ? text[at] : 0;
    const auto before = text.first(std::min(at, text.size()));
    // Lines end at LF, at CR, and once at CR LF.
    std::size_t line = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
      if (before[i] == kLineFeed ||
          (before[i] == kCarriageReturn && !(i + 1 < text.size() && text[i + 1] == kLineFeed)))
        ++line;
    listing.undecidedLine = line;
  }
  if (encoding == TextEncoding::Cp1252)
    for (std::string& line : listing.lines)
      for (char& c : line) c = static_cast<char>(fromCp1252(static_cast<std::uint8_t>(c)));
  if (encoded) {
    listing.decoded = true;
    listing.literal.reserve(listing.lines.size());
    DecodedLine decoded;
    // The lines before the first that does not read back; every such line
    // is named.
    std::size_t kept = listing.lines.size();
    for (std::size_t i = 0; i < listing.lines.size(); ++i) {
      // Most lines are plain ASCII without an escape: their bytes as they
      // are, none of them marked.
      const std::string& line = listing.lines[i];
      if (std::none_of(line.begin(), line.end(), [](char c) {
            return c == kEscapeCharacter || static_cast<unsigned char>(c) >= 0x80;
          })) {
        if (i < kept) listing.literal.emplace_back();
        continue;
      }
      const DecodeStatus status = decodeListingLine(listing.lines[i], decoded);
      if (status != DecodeStatus::Ok) {
        if (listing.decodeFaults.empty()) {
          listing.decodeStatus = status;
          listing.decodeFailedLine = i;
          kept = i;
        }
        listing.decodeFaults.push_back({i, status, undecodedText(listing.lines[i], decoded, status)});
        continue;
      }
      if (i >= kept) continue;
      listing.lines[i] = std::move(decoded.bytes);
      listing.literal.push_back(std::move(decoded.literal));
    }
    listing.lines.resize(kept);
  }
  if (mode == ListingText::Utf8) writeAsListingText(listing);
  if (mode == ListingText::Display)
    for (std::string& line : listing.lines) line = displayTextLine(line);
  return listing;
}

}  // namespace

void writeAsListingText(Listing& listing) {
  for (std::size_t i = 0; i < listing.lines.size(); ++i) {
    const std::vector<bool>* literal = i < listing.literal.size() ? &listing.literal[i] : nullptr;
    std::string encoded = encodeTextLine(listing.lines[i], literal);
    // Escapes make a line longer; one past the limit would not read back.
    if (encoded.size() > kMaxListingLine && !listing.splitFailed) {
      listing.splitFailed = true;
      listing.failedLine = i;
      listing.lines.resize(i);
      break;
    }
    listing.lines[i] = std::move(encoded);
  }
}

Listing buildListing(const SourceImage& image, const Detection& detection, ListingText text) {
  if (!image.fileLoaded) return {};
  switch (detection.sourceKind) {
    case SourceKind::AsciiListing: {
      const std::span<const std::uint8_t> block = image.block();
      const std::size_t end = std::min<std::size_t>(image.size, block.size());
      const std::size_t start = std::min(headerOffset(detection), end);
      return readTextListing(block.subspan(start, end - start), text, detection.textEncoding);
    }
    case SourceKind::GsTokenized:
    case SourceKind::GsMemoryDump:
    case SourceKind::Ac1Tokenized: {
      return walkRecords(image, detection, text);
    }
    case SourceKind::None:
      break;
  }
  return {};
}

}  // namespace korvatex
