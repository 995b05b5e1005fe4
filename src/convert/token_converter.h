#pragma once

#include "convert/convert_result.h"
#include "image/program_image.h"

namespace korvatex {

// Converts a GsTokenized or GsMemoryDump image into an AC1-BASIC image
// linked for 0x6300, translating tokens through the token map and rewriting
// KEY, CALL*, INKEY, TRON, TROFF, SET, RESET and LOCATE. Writes from offset 0
// and sets byteCount; never writes past the output block.
ConvertResult convertTokens(const SourceImage& image, const Detection& detection, OutputImage& output);

}  // namespace korvatex
