// The file services the command line runs on: kernel32's on Windows, POSIX
// calls elsewhere (CMake picks the source file).
#pragma once

#include <memory>

#include "io/file_system.h"

namespace korvatex::cli {

std::unique_ptr<FileSystem> makePlatformFileSystem();

}  // namespace korvatex::cli
