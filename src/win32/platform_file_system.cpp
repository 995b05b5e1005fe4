#include "cli/platform_file_system.h"
#include "win32/win32_file_system.h"

namespace korvatex::cli {

// kernel32's own file services, as the window uses them: the same sharing,
// attributes and replacing rename on both programs.
std::unique_ptr<FileSystem> makePlatformFileSystem() { return std::make_unique<win32::Win32FileSystem>(); }

}  // namespace korvatex::cli
