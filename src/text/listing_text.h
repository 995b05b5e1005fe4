// The listing as UTF-8 text that loses nothing: the AC1's German letters as
// letters, and every byte that has no printable character where it stands as
// an escape, so that the text reads back into exactly the bytes it shows.
//
// The AC1 writes the German letters with the codes of [ \ ] { | } ~. Inside
// strings, remarks and DATA items (the "text" parts of a line) the listing
// shows them as the letters; in program code they keep their ASCII form.
//
// An escape is a backslash and two upper-case hexadecimal digits, \HH, the
// byte HH. It stands for control bytes and DEL (0x00-0x1F, 0x7F), for every
// byte from 0x80 up that is no keyword token where it stands (graphics bytes
// in strings, tokens inside remarks or DATA, codes that no keyword table
// holds), for a character or token of program code that the dialect's
// reader would read as something else (views/body_text.h), and for a
// backslash in program code: the backslash is never shown
// as itself, so it always begins an escape. Reading back, letter case of the
// digits does not matter, two backslashes are one, and an escaped byte is
// taken as it stands: never part of a keyword (convert/keyword_reading.h).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvatex {

struct GermanLetter {
  std::uint8_t code;      // the AC1 byte
  std::string_view utf8;  // the letter in UTF-8
  std::uint8_t cp1252;    // the letter in code page 1252, for the window
};

inline constexpr GermanLetter kGermanLetters[] = {
    {'[', "\xC3\x84", 0xC4},   // A-umlaut
    {'\\', "\xC3\x96", 0xD6},  // O-umlaut
    {']', "\xC3\x9C", 0xDC},   // U-umlaut
    {'{', "\xC3\xA4", 0xE4},   // a-umlaut
    {'|', "\xC3\xB6", 0xF6},   // o-umlaut
    {'}', "\xC3\xBC", 0xFC},   // u-umlaut
    {'~', "\xC3\x9F", 0xDF},   // sharp s
};

inline constexpr char kEscapeCharacter = '\\';

// Where a byte stands in a line: program code, or the text of a string, a
// remark or DATA items.
enum class TextPart { Code, Text };

// The German letter for an AC1 code, or nullptr.
const GermanLetter* germanLetterOf(std::uint8_t code);

// True for the bytes that the listing text shows as themselves (or as a
// German letter) in part: 0x20..0x7E, except the backslash in code.
constexpr bool isShownAsCharacter(std::uint8_t b, TextPart part) {
  return b >= 0x20 && b < 0x7F && (b != kEscapeCharacter || part == TextPart::Text);
}

// Appends \HH for b.
void appendEscape(std::string& out, std::uint8_t b);

// Appends b as the listing text shows it in part: itself, its German letter
// or its escape.
void appendListingCharacter(std::string& out, std::uint8_t b, TextPart part);

// The byte as the window's pane shows it in part: the German letter in code
// page 1252 for the seven codes in text, every other byte unchanged.
std::uint8_t displayCharacter(std::uint8_t b, TextPart part);

enum class DecodeStatus {
  Ok,
  Unrepresentable,  // a character that no AC1 byte stands for, or \00
  BadEscape,        // a backslash followed by neither two hexadecimal digits nor a backslash
};

struct DecodedLine {
  std::string bytes;
  // literal[i]: bytes[i] came from an escape and is taken as it stands.
  std::vector<bool> literal;
  // Where reading failed: the text that did not read back.
  std::size_t failedAt = 0;
  std::size_t failedLength = 0;
};

// What did not read back, for the user: "é (U+00E9)", "\00 (Nullbyte)",
// "Byte 0xE4 (kein UTF-8)"; the escape itself for a bad escape.
std::string undecodedText(std::string_view utf8, const DecodedLine& decoded, DecodeStatus status);

// Reads one line of listing text (UTF-8) back into its bytes: ASCII as
// itself, the German letters as their codes, escapes as their bytes.
DecodeStatus decodeListingLine(std::string_view utf8, DecodedLine& decoded);

// The length of the well-formed UTF-8 sequence at text[i] (no overlong
// forms, no surrogates, nothing above U+10FFFF), or 0.
std::size_t utf8SequenceLength(std::string_view text, std::size_t i);

// What the bytes of a plain-text listing are read as.
enum class TextEncoding {
  Auto,    // decided from the bytes (decideTextEncoding)
  Utf8,    // listing text: German letters and escapes (decodeListingLine)
  Cp1252,  // a Windows editor's text: its German letters become the AC1's codes
  Raw,     // the AC1's bytes as they are
  // Only decided, never asked for:
  Utf16Le,    // behind its byte order mark: listing text in UTF-16
  Utf16Be,    //
  Undecided,  // none of these: to be asked for (--text)
};

// How a text is written, decided in this order: a byte order mark of UTF-8
// or UTF-16 (little or big endian) says so; valid UTF-8, plain ASCII
// included, is UTF-8; bytes beyond ASCII that are all German letters of
// code page 1252 are cp1252; anything else is Undecided.
TextEncoding decideTextEncoding(std::span<const std::uint8_t> text);

// Where an Undecided text shows it: the offset of its first byte that is
// neither part of UTF-8 nor a German letter of code page 1252, else of the
// first byte that is no UTF-8.
std::size_t undecidedByteOffset(std::span<const std::uint8_t> text);

// The AC1 code of a German letter in code page 1252; any other byte as it is.
std::uint8_t fromCp1252(std::uint8_t b);

// The length of the byte order mark of encoding at the start of text, or 0.
std::size_t byteOrderMarkLength(std::span<const std::uint8_t> text, TextEncoding encoding);

// UTF-16 text behind its byte order mark as UTF-8; a unit that gives no
// character (a lone surrogate, a last odd byte) becomes U+FFFD, which no
// line reads back.
std::string utf16ToUtf8(std::span<const std::uint8_t> text, bool bigEndian);

}  // namespace korvatex
