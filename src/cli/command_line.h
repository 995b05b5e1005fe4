// The command line `korvatex`: parses the arguments and runs a subcommand.
#pragma once

namespace korvatex::cli {

// Exit codes of every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

int runCommandLine(int argc, const char* const* argv);

}  // namespace korvatex::cli
