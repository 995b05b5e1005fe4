/*
 * Answers path questions by POSIX rules and leaves the argument list untouched.
 */
#include "cli/file_arguments.h"

#include <sys/stat.h>

namespace korvatex::cli {

std::vector<std::string> expandFileArguments(std::vector<std::string>&) { return {}; }

// stat follows links, so a link to a directory counts; a failed stat gives false.
bool isDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

char defaultPathSeparator() { return '/'; }

}  // namespace korvatex::cli
