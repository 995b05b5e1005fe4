// Why a file was not recognised, in words: one line for each test of kind
// detection that was tried, naming where it failed.
#pragma once

#include <string>
#include <vector>

#include "image/program_image.h"

namespace korvatex {

// UTF-8 lines; empty for a recognised file.
std::vector<std::string> detectionFailures(const Detection& detection);

// What the user is told of a file not recognised: an empty one (or a tape
// header with nothing behind it) as empty, any other as no BASIC program.
const char* notRecognisedMessage(const Detection& detection);

}  // namespace korvatex
