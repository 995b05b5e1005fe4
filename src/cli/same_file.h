// Whether an output path names the input itself, which no option may
// replace: the input would be lost with the first byte written.
#pragma once

#include <string>

namespace korvatex::cli {

// True when both paths name one existing file (through links or another
// spelling too), or are spelt the same once normalised.
bool isSameFile(const std::string& input, const std::string& output);

}  // namespace korvatex::cli
