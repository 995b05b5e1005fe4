/*
 * Compares the normalised spellings first, which needs no existing file, then asks the file
 * system.
 */
#include "cli/same_file.h"

#include <filesystem>
#include <system_error>

namespace korvatex::cli {

bool isSameFile(const std::string& input, const std::string& output) {
  namespace fs = std::filesystem;
  if (fs::path(input).lexically_normal() == fs::path(output).lexically_normal()) return true;
  std::error_code ec;
  // An error counts as not the same.
  return fs::equivalent(input, output, ec) && !ec;
}

}  // namespace korvatex::cli
