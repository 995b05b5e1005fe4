// The converted program as a tape file ("Headersave"): the 32-byte header
// that emulators and the AC1's own loaders expect, then the program, filled
// with zeros to a multiple of 32 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "image/program_image.h"

namespace korvatex {

using TapeName = std::array<std::uint8_t, tape_header::kNameSize>;

// The six free bytes as the AC1 fills them.
inline constexpr std::array<std::uint8_t, tape_header::kFreeSize> kHeadersaveMachine = {'A', 'C', '1',
                                                                                        ' ', ' ', ' '};

// The name for a file's header made from its path: the file name less its
// last extension, in upper case as the AC1's character set has it (a-z and
// the umlauts { | } become A-Z and [ \ ]; a UTF-8 umlaut becomes the AC1's
// upper-case one, any other character outside ASCII '_'), at most 16
// characters, filled with blanks.
TapeName tapeNameFromPath(std::string_view path);

// The name an output carries: the name in the input's tape header when it
// has one that is not all blank, else the name made from inputPath.
TapeName headersaveName(const SourceImage& source, const Detection& detection, std::string_view inputPath);

// Header and program: load and start address 0x6300, end address 0x6300 +
// byteCount - 1, "AC1   ", type 'B', the marker, the name; then the
// program's byteCount bytes and zeros up to the next multiple of 32.
std::vector<std::uint8_t> headersaveFile(const OutputImage& output, const TapeName& name);

}  // namespace korvatex
