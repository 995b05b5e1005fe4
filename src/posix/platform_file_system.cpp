/*
 * Hands the command line a new PosixFileSystem, owned by the caller.
 */
#include "cli/platform_file_system.h"
#include "posix/posix_file_system.h"

namespace korvatex::cli {

std::unique_ptr<FileSystem> makePlatformFileSystem() { return std::make_unique<PosixFileSystem>(); }

}  // namespace korvatex::cli
