#pragma once

#include "convert/convert_result.h"
#include "image/program_image.h"

namespace korvatex {

// Converts a GsTokenized or GsMemoryDump image into an AC1-BASIC image
// linked for 0x6300, translating tokens through the token map and rewriting
// KEY, CALL*, INKEY, TRON, TROFF, SET, RESET and LOCATE. Writes from offset 0
// and sets byteCount; never writes past the output block.
//
// The records are read in file order up to the end marker; a memory dump
// without one ends at the image's end. When the converted program would not
// end below address 0x10000 (kMaxOutputBytes), the result is DoesNotFit with
// the BASIC line number of the first record that did not fit, and byteCount
// is 0: nothing of the output may be saved.
ConvertResult convertTokens(const SourceImage& image, const Detection& detection, OutputImage& output);

}  // namespace korvatex
