// Writes the generated inputs of bench/compare.sh into a folder:
//   gs_image_64k.z80     a tokenised GS-Basic image of 65,536 bytes
//   listing_64k.txt      a spaced GS-Basic listing of at most 65,536 bytes
//   raw_listing.txt      the spaced listing's lines as typed, for the spacing pass
//   spectrum_64k.bas     a Spectrum listing of the spaced listing's size and line count
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/generated_programs.h"

namespace {

bool writeFile(const std::string& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) std::fprintf(stderr, "korvatex-bench-inputs: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: korvatex-bench-inputs FOLDER\n");
    return 2;
  }
  using namespace korvatex::bench;
  const std::string folder = std::string(argv[1]) + "/";
  const std::vector<std::uint8_t> image = gsTokenizedImage(kInputBytes);
  const std::string listing = gsListingText(kInputBytes, true);
  const std::string raw = gsListingText(kInputBytes, false, countLines(listing));
  const std::string spectrum = spectrumListingText(countLines(listing), listing.size());
  const bool ok = writeFile(folder + "gs_image_64k.z80", image.data(), image.size()) &&
                  writeFile(folder + "listing_64k.txt", listing.data(), listing.size()) &&
                  writeFile(folder + "raw_listing.txt", raw.data(), raw.size()) &&
                  writeFile(folder + "spectrum_64k.bas", spectrum.data(), spectrum.size());
  return ok ? 0 : 1;
}
