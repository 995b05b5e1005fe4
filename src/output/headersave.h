// The converted program as a tape file ("Headersave"): the 32-byte header
// that emulators and the AC1's own loaders expect, then the program, filled
// with zeros to a multiple of 32 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/program_image.h"
#include "image/tape_header.h"

namespace korvatex {

// A name made for a header, and whether it lost characters on the way.
struct MadeTapeName {
  TapeName name{};
  bool shortened = false;  // the source had more than 16 characters
  // The characters of the name kept that the AC1 does not have, each once
  // in the order met (UTF-8; a byte of no valid character as \xHH), which
  // became '_'.
  std::vector<std::string> replaced;
};

// The name as the user's letters (UTF-8): the AC1's umlaut and sharp s
// codes as the German letters, trailing blanks left out, any other code
// outside printable ASCII as \xHH.
std::string tapeNameText(const TapeName& name);

// What the user is told about a made name (shortened, characters
// replaced), one notice each; none when the name was taken whole.
std::vector<std::string> tapeNameNotices(const MadeTapeName& made);

// The name for a file's header made from its path: the file name less its
// last extension, in upper case as the AC1's character set has it (a-z and
// the umlauts { | } become A-Z and [ \ ]; a UTF-8 umlaut becomes the AC1's
// upper-case one, a UTF-8 sharp s the AC1's ~, any other character '_', and
// so does each byte that is no part of a valid UTF-8 character), at most 16
// characters, filled with blanks.
MadeTapeName tapeNameFromPath(std::string_view path);

// Why text cannot be a header's name; None when it can.
enum class TapeNameFault { None, Empty, TooLong, NotOnTheAc1 };

// A name the user gave (UTF-8), as the AC1 writes it: ASCII from the blank
// to ~ as it stands, the German umlauts and sharp s as the AC1's codes
// ([ \ ] { | } ~), letter case kept; at most 16 characters, filled with
// blanks. Anything else is refused: fault receives why. A name of blanks
// only is as empty as no name.
std::optional<TapeName> tapeNameFromText(std::string_view text, TapeNameFault& fault);

// What the user is told of fault, as --name's refusal; the name follows it
// but for Empty. nullptr for None.
const char* tapeNameFaultText(TapeNameFault fault);

// The name an output carries: the name in the input's tape header when it
// has one that is not all blank, else the name made from inputPath.
MadeTapeName headersaveName(const SourceImage& source, const Detection& detection,
                            std::string_view inputPath);

// Header and program: load address 0x6300, end address 0x6300 + byteCount
// - 1, start address 0x0000 (as the AC1 writes every BASIC program: its
// loader returns to BASIC instead of jumping into the program), "AC1   ",
// type 'B', the marker, the name; then the program's byteCount bytes and
// zeros up to the next multiple of 32.
std::vector<std::uint8_t> headersaveFile(const OutputImage& output, const TapeName& name);

}  // namespace korvatex
