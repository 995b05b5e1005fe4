// An AC1-BASIC 6 image taken over as it is, for a tape file made of it.
#pragma once

#include "convert/convert_result.h"
#include "image/program_image.h"

namespace korvatex {

// Copies the records of a loaded Ac1Tokenized image, from its first record
// through the end marker that its links reach, unchanged into output.
ConvertResult copyAc1Image(const SourceImage& image, const Detection& detection, OutputImage& output);

}  // namespace korvatex
