#include "cli/platform_file_system.h"

#include "window/std_file_system.h"

namespace korvatex::cli {

// The standard library's file services serve every platform for now.
std::unique_ptr<FileSystem> makePlatformFileSystem() { return std::make_unique<StdFileSystem>(); }

}  // namespace korvatex::cli
