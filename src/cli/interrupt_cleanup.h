// The command line's answer to being interrupted (Ctrl+C, a terminal that
// closes, kill): the temporary file of a save in progress is removed before
// the process ends as the interruption would have ended it.
#pragma once

namespace korvatex::cli {

void removeTemporaryFileOnInterrupt();

}  // namespace korvatex::cli
