// The one place that picks the file services the command line runs on.
#pragma once

#include <memory>

#include "window/file_system.h"

namespace korvatex::cli {

std::unique_ptr<FileSystem> makePlatformFileSystem();

}  // namespace korvatex::cli
