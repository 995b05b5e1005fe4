// The cases of korvatex.exe, the command line, that only Windows has: the
// program expands the wildcards that no Windows shell expands, and builds
// paths with the separator the user wrote.
#pragma once

#include "cases.h"

namespace driver {

void commandLinePatterns(const Setup& s, Failures& f);

}  // namespace driver
