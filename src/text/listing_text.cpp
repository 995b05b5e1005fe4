/*
 * Turns AC1 bytes into UTF-8 listing text and back, and works out how a text file is encoded.
 * appendListingCharacter chooses between character, German letter and escape for one byte;
 * decodeListingLine undoes that for a whole line and, on failure, leaves the place in DecodedLine
 * for undecodedText to describe. utf8SequenceLength judges UTF-8 for the decoder, the error text
 * and the encoding decision alike. decideTextEncoding and undecidedByteOffset step through the
 * bytes in the same way, so the offset reported fits the verdict.
 */
#include "text/listing_text.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "text/text_helpers.h"

namespace korvatex {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool isEscapeAt(std::string_view text, std::size_t i) {
  return i + 2 < text.size() && text[i] == kEscapeCharacter && hexValue(text[i + 1]) >= 0 &&
         hexValue(text[i + 2]) >= 0;
}

}  // namespace

// i must lie inside text, since the first byte is read before any length check.
std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (b0 < 0x80) return 1;
  // 0xC0 and 0xC1 could only begin overlong forms, so two-byte sequences start at 0xC2.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    // The narrowed second byte shuts out what the lead byte alone would let through: E0 80 80 is
    // overlong, ED A0 80 is the surrogate U+D800, and F4 90 80 80 lies above U+10FFFF.
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
  }
  return n;
}

namespace {

// The length of the start of text that holds no byte from 0x80 up: plain
// ASCII.
std::size_t plainAsciiPrefix(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

std::string_view asText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

template <typename Match>
const GermanLetter* findLetter(Match match) {
  for (const GermanLetter& letter : kGermanLetters)
    if (match(letter)) return &letter;
  return nullptr;
}

const GermanLetter* germanLetterOfCp1252(std::uint8_t b) {
  return findLetter([b](const GermanLetter& letter) { return letter.cp1252 == b; });
}

const GermanLetter* germanLetterOfUtf8(std::string_view character) {
  return findLetter([character](const GermanLetter& letter) { return letter.utf8 == character; });
}

}  // namespace

const GermanLetter* germanLetterOf(std::uint8_t code) {
  // The letters are the codes of [ \ ] and { | } ~; most bytes are none.
  if ((code < '[' || code > ']') && code < '{') return nullptr;
  return findLetter([code](const GermanLetter& letter) { return letter.code == code; });
}

void appendEscape(std::string& out, std::uint8_t b) {
  out += kEscapeCharacter;
  out += hexDigit(b >> 4);
  out += hexDigit(b & 15);
}

// No bare backslash reaches the output: 0x5C becomes \5C in code and the letter Ö in text. The
// decoder relies on this, as it takes each backslash for the start of an escape.
void appendListingCharacter(std::string& out, std::uint8_t b, TextPart part) {
  if (!isShownAsCharacter(b, part)) {
    appendEscape(out, b);
    return;
  }
  if (part == TextPart::Text) {
    if (const GermanLetter* letter = germanLetterOf(b)) {
      out += letter->utf8;
      return;
    }
  }
  out += static_cast<char>(b);
}

std::uint8_t displayCharacter(std::uint8_t b, TextPart part) {
  if (part == TextPart::Text)
    if (const GermanLetter* letter = germanLetterOf(b)) return letter->cp1252;
  return b;
}

// bytes and literal grow together, one entry for each decoded byte. After a failure they hold what
// was read before it; failedAt and failedLength are set only then, so they mean nothing after Ok.
DecodeStatus decodeListingLine(std::string_view utf8, DecodedLine& decoded) {
  decoded.bytes.clear();
  decoded.literal.clear();
  decoded.bytes.reserve(utf8.size());
  decoded.literal.reserve(utf8.size());
  std::size_t i = 0;
  const auto fail = [&](DecodeStatus status, std::size_t length) {
    decoded.failedAt = i;
    // Cut to the end of the line: a last "\4" asks for 3 characters and reports 2.
    decoded.failedLength = std::min(length, utf8.size() - i);
    return status;
  };
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // Has to come before the hex test, which would call a doubled backslash a bad escape. Both
    // characters are consumed, so "\\41" gives a backslash and then the plain digits 41.
    if (b == kEscapeCharacter && i + 1 < utf8.size() && utf8[i + 1] == kEscapeCharacter) {
      decoded.bytes += kEscapeCharacter;
      decoded.literal.push_back(true);
      i += 2;
      continue;
    }
    if (b == kEscapeCharacter) {
      if (!isEscapeAt(utf8, i)) return fail(DecodeStatus::BadEscape, 3);
      // For "\5b" this is 5 * 16 + 11 = 91, the code of '['.
      const auto value = static_cast<std::uint8_t>(hexValue(utf8[i + 1]) * 16 + hexValue(utf8[i + 2]));
      if (value == 0) return fail(DecodeStatus::Unrepresentable, 3);  // a line cannot hold a zero byte
      decoded.bytes += static_cast<char>(value);
      decoded.literal.push_back(true);
      i += 3;
      continue;
    }
    if (b < 0x80) {
      if (b == 0) return fail(DecodeStatus::Unrepresentable, 1);
      decoded.bytes += static_cast<char>(b);
      decoded.literal.push_back(false);
      ++i;
      continue;
    }
    const std::size_t n = utf8SequenceLength(utf8, i);
    if (n == 0) return fail(DecodeStatus::Unrepresentable, 1);
    const std::string_view character = utf8.substr(i, n);
    const GermanLetter* found = germanLetterOfUtf8(character);
    // Well-formed but without an AC1 code, such as é: all n bytes are reported, so the message can
    // show the whole character.
    if (!found) return fail(DecodeStatus::Unrepresentable, n);
    decoded.bytes += static_cast<char>(found->code);
    decoded.literal.push_back(false);
    i += n;
  }
  return DecodeStatus::Ok;
}

std::string undecodedText(std::string_view utf8, const DecodedLine& decoded, DecodeStatus status) {
  // The offset is limited because substr throws when it starts beyond the end.
  const std::string_view what = utf8.substr(std::min(decoded.failedAt, utf8.size()), decoded.failedLength);
  if (status == DecodeStatus::BadEscape || what.empty() || what.front() == kEscapeCharacter)
    return std::string(what) + (what == "\\00" ? " (Nullbyte)" : "");
  const auto b = static_cast<unsigned char>(what.front());
  if (b == 0) return "Nullbyte";
  // Malformed bytes must leave here, before the code point is put together from the lead and
  // continuation bits.
  if (b >= 0x80 && utf8SequenceLength(what, 0) == 0) return "Byte 0x" + toHex(b, 2) + " (kein UTF-8)";
  // The code point of the sequence.
  std::uint32_t c = b < 0x80 ? b : b < 0xE0 ? (b & 0x1F) : b < 0xF0 ? (b & 0x0F) : (b & 0x07);
  // Each further byte adds six bits: é is C3 A9, so 3 << 6 | 0x29 gives 0xE9.
  for (std::size_t k = 1; k < what.size(); ++k) c = c << 6 | (static_cast<unsigned char>(what[k]) & 0x3F);
  return std::string(what) + " (U+" + toHex(c, c > 0xFFFF ? 6 : 4) + ")";
}

std::size_t byteOrderMarkLength(std::span<const std::uint8_t> text, TextEncoding encoding) {
  const auto starts = [&](std::initializer_list<std::uint8_t> mark) {
    return text.size() >= mark.size() && std::equal(mark.begin(), mark.end(), text.begin());
  };
  switch (encoding) {
    case TextEncoding::Utf8:
      return starts({0xEF, 0xBB, 0xBF}) ? 3 : 0;
    case TextEncoding::Utf16Le:
      return starts({0xFF, 0xFE}) ? 2 : 0;
    case TextEncoding::Utf16Be:
      return starts({0xFE, 0xFF}) ? 2 : 0;
    default:
      return 0;
  }
}

TextEncoding decideTextEncoding(std::span<const std::uint8_t> text) {
  for (const TextEncoding marked : {TextEncoding::Utf8, TextEncoding::Utf16Le, TextEncoding::Utf16Be})
    if (byteOrderMarkLength(text, marked) != 0) return marked;
  const std::string_view view = asText(text);
  // Both readings stay open until a byte rules them out; the walk stops early once neither is
  // left.
  bool valid = true, cp1252Letters = true;
  for (std::size_t i = plainAsciiPrefix(view); i < view.size();) {
    const auto b = static_cast<std::uint8_t>(view[i]);
    if (b >= 0x80 && !germanLetterOfCp1252(b)) cp1252Letters = false;
    const std::size_t n = utf8SequenceLength(view, i);
    if (n == 0) valid = false;
    if (!valid && !cp1252Letters) return TextEncoding::Undecided;
    // A malformed byte has length 0, so at least one byte is stepped over to keep the walk moving.
    i += std::max<std::size_t>(n, 1);
  }
  if (valid) return TextEncoding::Utf8;
  return TextEncoding::Cp1252;
}

std::size_t undecidedByteOffset(std::span<const std::uint8_t> text) {
  const std::string_view view = asText(text);
  std::optional<std::size_t> firstNoUtf8;
  for (std::size_t i = plainAsciiPrefix(view); i < view.size();) {
    const std::size_t n = utf8SequenceLength(view, i);
    if (n == 0) {
      if (!germanLetterOfCp1252(static_cast<std::uint8_t>(view[i]))) return i;
      // Kept for a text in which no single byte breaks both readings: in E4 C3 A9 the E4 is a
      // cp1252 letter but no UTF-8, while C3 A9 is UTF-8 but C3 no such letter. The result is then
      // 0, the offset of E4.
      if (!firstNoUtf8) firstNoUtf8 = i;
    }
    i += std::max<std::size_t>(n, 1);
  }
  return firstNoUtf8.value_or(view.size());
}

std::uint8_t fromCp1252(std::uint8_t b) {
  const GermanLetter* letter = germanLetterOfCp1252(b);
  return letter ? letter->code : b;
}

namespace {

void appendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string utf16ToUtf8(std::span<const std::uint8_t> text, bool bigEndian) {
  constexpr std::uint32_t kReplacement = 0xFFFD;
  const auto unit = [&](std::size_t i) -> std::uint32_t {
    // Reads two bytes, so callers must first check that i + 1 is inside text.
    return bigEndian ? (text[i] << 8 | text[i + 1]) : (text[i + 1] << 8 | text[i]);
  };
  std::string out;
  out.reserve(text.size() / 2);
  std::size_t i = byteOrderMarkLength(text, bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le);
  for (; i + 1 < text.size(); i += 2) {
    const std::uint32_t u = unit(i);
    // i + 3 is the last byte of a following unit; a high surrogate at the very end fails this test
    // and is replaced below.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < text.size()) {
      const std::uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        // Skips the low surrogate; the loop's own step passes the high one.
        i += 2;
        continue;
      }
    }
    // Only the lone surrogate is replaced; the unit behind it is read afresh in the next round.
    appendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? kReplacement : u);
  }
  if (i < text.size()) appendUtf8(out, kReplacement);
  return out;
}

}  // namespace korvatex
