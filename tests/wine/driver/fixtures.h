// The program files that the end-to-end cases load, as annotated bytes. The
// driver writes them into a folder; the suite script makes the expected
// listings, hex dumps and converted files from them with `korvatex`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace driver {

struct FixtureFile {
  const char* name;  // UTF-8
  std::vector<std::uint8_t> bytes;
};

std::vector<FixtureFile> fixtureFiles();

// A name that no single ANSI code page spells: u-umlaut and a Cyrillic
// letter, UTF-8.
inline constexpr char kUnicodeName[] = "Spiel-\xC3\xBC-\xD0\xB4.bas";

// Writes every fixture into folder (a Windows path ending in a backslash).
bool writeFixtures(const std::string& folder);

}  // namespace driver
