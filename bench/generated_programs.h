// Programs made up for the benchmarks, as large as the program image takes:
// a GS-Basic listing, the same statements tokenised into a GS-Basic image
// behind a tape header, and a ZX Spectrum listing of the same shape for the
// peer tokenizer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace korvatex::bench {

// Every generated input is at most this large: the largest file a user can load.
inline constexpr std::size_t kInputBytes = 65536;

// A GS-Basic listing of at most maxBytes, CR LF after each line. Unspaced,
// keywords run into what follows them ("PRINT\"X\"") as typed on the machine;
// spaced, every line is as the keyword spacing pass leaves it, which is what
// the ASCII tokenizer reads. At most maxLines lines.
std::string gsListingText(std::size_t maxBytes, bool spaced,
                          std::size_t maxLines = std::numeric_limits<std::size_t>::max());

// A GS-Basic image of exactly fileBytes: a tape header of type 'B', then as
// many tokenised records linked for 0x60F7 as the converted program can hold,
// the end marker, and zeros up to fileBytes.
std::vector<std::uint8_t> gsTokenizedImage(std::size_t fileBytes);

// A Spectrum BASIC listing for zmakebas with lineCount lines (LF after each)
// and exactly totalBytes bytes: the same kinds of statements as the GS
// listing, padded with trailing blanks, which the tokenizer skips.
std::string spectrumListingText(std::size_t lineCount, std::size_t totalBytes);

// An AC1-BASIC 6 image of at most programBytes, linked for 0x6300: records
// whose bodies are bodyBytes of "A=A=...", the '=' stored as a character,
// which the listing must escape everywhere (AC1-BASIC 6 reads it as its
// token): the listing's work per byte, at any line length.
std::vector<std::uint8_t> ac1EscapedLinesImage(std::size_t bodyBytes, std::size_t programBytes);

// The number of line ends (LF) in text.
std::size_t countLines(const std::string& text);

}  // namespace korvatex::bench
