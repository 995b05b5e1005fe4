#pragma once

#include <string>
#include <vector>

#include "image/program_image.h"

namespace korvatex {

// The hex dump rows of the loaded image, with the target machine's addresses:
// one row per 16 bytes behind the tape header (which is never shown and
// changes neither the addresses nor the lead cells), as many rows as those
// bytes make, each "AAAA:  " + 16 cells "XX " + "| " + the bytes as
// characters (0x20..0x7F as themselves, '.' otherwise). A GsTokenized image
// leads with a short row that puts its first 9 bytes in the cells 07 to 0F of
// address 0x60F0. Bytes past the image's block show as zero.
std::vector<std::string> buildHexDump(const SourceImage& image, const Detection& detection);

}  // namespace korvatex
