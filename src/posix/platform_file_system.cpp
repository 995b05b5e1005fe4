#include "cli/platform_file_system.h"
#include "posix/std_file_system.h"

namespace korvatex::cli {

std::unique_ptr<FileSystem> makePlatformFileSystem() { return std::make_unique<StdFileSystem>(); }

}  // namespace korvatex::cli
