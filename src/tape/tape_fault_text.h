// The texts the user is shown for a recording that does not read.
#pragma once

#include <string>

#include "tape/tape_reader.h"

namespace korvatex::tape {

// One line: the fault, and the block's address where it names one
// ("Prüfsummenfehler in Block 6340").
std::string tapeProblemText(const TapeProblem& problem);

}  // namespace korvatex::tape
