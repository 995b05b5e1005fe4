#pragma once

#include <string>
#include <vector>

#include "image/program_image.h"

namespace korvatex {

// The hex dump rows of the loaded image, with the target machine's addresses.
std::vector<std::string> buildHexDump(const SourceImage& image, const Detection& detection);

}  // namespace korvatex
