/*
 * Replaces wildcard words by the files they match, keeping the order of the words, and tells
 * whether a path is a folder.
 */
#include "cli/file_arguments.h"

#include <windows.h>

#include <algorithm>

#include "text/text_helpers.h"
#include "win32/wide_text.h"

namespace korvatex::cli {
namespace {

bool isPattern(std::string_view fileName) { return fileName.find_first_of("*?") != std::string_view::npos; }

// The files that pattern's file name matches in its folder, each behind
// the folder as written; folders and the entries . and .. left out.
std::vector<std::string> filesMatching(const std::string& pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(win32::fromUtf8(pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(win32::toUtf8(found.cFileName));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // The search promises no order; sorting by UTF-8 bytes fixes one, in which B.gs comes before
  // a.gs.
  std::sort(names.begin(), names.end());
  const std::string folder(folderOfPath(pattern));
  // cFileName holds no folder, so the pattern's own goes back in front.
  for (std::string& name : names) name = folder + name;
  return names;
}

}  // namespace

std::vector<std::string> expandFileArguments(std::vector<std::string>& files) {
  std::vector<std::string> unmatched;
  std::vector<std::string> expanded;
  for (const std::string& word : files) {
    if (!isPattern(fileNameOfPath(word))) {
      expanded.push_back(word);
      continue;
    }
    const std::vector<std::string> matches = filesMatching(word);
    // A pattern without matches is only reported, adding nothing to the list; a file matched by
    // two words is listed twice.
    if (matches.empty()) unmatched.push_back(word);
    expanded.insert(expanded.end(), matches.begin(), matches.end());
  }
  files = std::move(expanded);
  return unmatched;
}

bool isDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(win32::fromUtf8(path).c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so the folder bit alone would make a missing path a
  // folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

char defaultPathSeparator() { return '\\'; }

}  // namespace korvatex::cli
