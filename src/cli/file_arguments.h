// What a shell does for the command line's file arguments on one platform
// and not on the other: Windows shells expand no wildcards, so the program
// does; and the separator of the paths it builds.
#pragma once

#include <string>
#include <vector>

namespace korvatex::cli {

// On Windows every FILE word with * or ? in its file name becomes the
// files it matches (folders left out, in the order of their names), each
// with the folder as the user wrote it; a pattern that matches nothing is
// left out. Returns those patterns, for the caller to report once the
// usage checks, which see the expanded list as on a shell that expands,
// have passed. Elsewhere the shell has expanded them already: nothing
// changes.
std::vector<std::string> expandFileArguments(std::vector<std::string>& files);

// True when path names a folder (or a link to one).
bool isDirectory(const std::string& path);

// The separator of a path the program builds when the user's own path shows
// none: '\' on Windows, '/' elsewhere.
char defaultPathSeparator();

}  // namespace korvatex::cli
