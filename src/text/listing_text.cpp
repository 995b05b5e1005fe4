#include "text/listing_text.h"

#include <algorithm>
#include <cstring>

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

std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (b0 < 0x80) return 1;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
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
// ASCII. Eight bytes at a time.
std::size_t plainAsciiPrefix(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, text.data() + i, 8);
    if ((w & kHighBits) != 0) break;
  }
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
  return findLetter([code](const GermanLetter& letter) { return letter.code == code; });
}

void appendEscape(std::string& out, std::uint8_t b) {
  out += kEscapeCharacter;
  out += toHex(b, 2);
}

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

DecodeStatus decodeListingLine(std::string_view utf8, DecodedLine& decoded) {
  decoded.bytes.clear();
  decoded.literal.clear();
  decoded.bytes.reserve(utf8.size());
  decoded.literal.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b == kEscapeCharacter) {
      if (!isEscapeAt(utf8, i)) return DecodeStatus::BadEscape;
      const auto value = static_cast<std::uint8_t>(hexValue(utf8[i + 1]) * 16 + hexValue(utf8[i + 2]));
      if (value == 0) return DecodeStatus::Unrepresentable;  // a line cannot hold a zero byte
      decoded.bytes += static_cast<char>(value);
      decoded.literal.push_back(true);
      i += 3;
      continue;
    }
    if (b < 0x80) {
      if (b == 0) return DecodeStatus::Unrepresentable;
      decoded.bytes += static_cast<char>(b);
      decoded.literal.push_back(false);
      ++i;
      continue;
    }
    const std::size_t n = utf8SequenceLength(utf8, i);
    if (n == 0) return DecodeStatus::Unrepresentable;
    const std::string_view character = utf8.substr(i, n);
    const GermanLetter* found = germanLetterOfUtf8(character);
    if (!found) return DecodeStatus::Unrepresentable;
    decoded.bytes += static_cast<char>(found->code);
    decoded.literal.push_back(false);
    i += n;
  }
  return DecodeStatus::Ok;
}

std::size_t byteOrderMarkLength(std::span<const std::uint8_t> text) {
  return text.size() >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF ? 3 : 0;
}

TextEncoding guessTextEncoding(std::span<const std::uint8_t> text) {
  if (byteOrderMarkLength(text) != 0) return TextEncoding::Utf8;
  const std::string_view view = asText(text);
  const std::size_t start = plainAsciiPrefix(view);
  if (start == view.size()) return TextEncoding::Raw;
  bool valid = true, germanLetter = false, cp1252Letters = true;
  for (std::size_t i = start; i < view.size();) {
    const auto b = static_cast<std::uint8_t>(view[i]);
    if (b >= 0x80 && !germanLetterOfCp1252(b)) cp1252Letters = false;
    const std::size_t n = utf8SequenceLength(view, i);
    if (n == 0) valid = false;
    if (n > 1 && germanLetterOfUtf8(view.substr(i, n))) germanLetter = true;
    i += std::max<std::size_t>(n, 1);
  }
  if (valid) return TextEncoding::Utf8;
  // Listing text writes nothing but the German letters beyond ASCII: one of
  // them beside bytes that are no UTF-8 is listing text with a fault in it.
  // Graphics bytes of a raw listing form some other valid sequence now and
  // then, and stay raw.
  if (germanLetter) return TextEncoding::Utf8;
  if (cp1252Letters) return TextEncoding::Cp1252;
  return TextEncoding::Raw;
}

std::uint8_t fromCp1252(std::uint8_t b) {
  const GermanLetter* letter = germanLetterOfCp1252(b);
  return letter ? letter->code : b;
}

void markListingText(std::vector<std::string>& lines) {
  bool escape = false;
  for (const std::string& line : lines) {
    for (const char c : line) {
      if (static_cast<unsigned char>(c) >= 0x80) return;  // outside ASCII: marked already
      if (c == kEscapeCharacter) escape = true;
    }
  }
  if (escape) lines.front().insert(0, kByteOrderMark);
}

}  // namespace korvatex
