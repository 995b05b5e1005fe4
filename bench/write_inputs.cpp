// Writes the generated inputs of bench/compare.sh into a folder:
//   gs_image_64k.z80     a tokenised GS-Basic image of 65,536 bytes
//   listing_64k.txt      a spaced GS-Basic listing of at most 65,536 bytes
//   raw_listing.txt      the spaced listing's lines as typed, for the spacing pass
//   spectrum_64k.bas     a Spectrum listing of the spaced listing's size and line count
//   ac1_lines_20.ABC     AC1-BASIC 6 images of 40 KB whose lines of 20 and of 240 bytes
//   ac1_lines_240.ABC    all need escapes in the listing
//   recording_10min.wav  ten minutes of tape at 44,100 Hz, 16 bits: the AC1-format
//                        recording of the 64 KB image's converted program, again and again
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/generated_programs.h"
#include "convert/token_converter.h"
#include "image/detect_kind.h"
#include "tape/tape_writer.h"

namespace {

bool writeFile(const std::string& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) std::fprintf(stderr, "korvatex-bench-inputs: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

// The converted program's recording, its samples repeated up to ten
// minutes: the reader finds the edges of all of it and reads the first.
std::vector<std::uint8_t> tenMinuteRecording(const std::vector<std::uint8_t>& image) {
  using namespace korvatex;
  SourceImage source;
  std::copy(image.begin(), image.end(), source.bytes.begin());
  source.size = static_cast<std::uint32_t>(image.size());
  source.fileLoaded = true;
  OutputImage output;
  convertTokens(source, detectSourceKind(source), output);
  tape::TapeProgram program;
  program.bytes = output.program();
  program.name.fill(' ');
  const tape::AudioForm form{44100, 16, 1};
  const std::vector<std::uint8_t> one = tape::tapeWavFile(program, tape::TapeFormat::Ac1, form);
  const std::size_t wanted = std::size_t{600} * form.sampleRate * 2;
  std::vector<std::uint8_t> samples;
  samples.reserve(wanted + one.size());
  while (samples.size() < wanted)
    samples.insert(samples.end(), one.begin() + tape::kWavHeaderSize, one.end());
  std::vector<std::uint8_t> file = tape::wavHeader(form, static_cast<std::uint32_t>(samples.size()));
  file.insert(file.end(), samples.begin(), samples.end());
  return file;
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
  bool lines = true;
  for (const std::size_t length : {20, 240}) {
    const std::vector<std::uint8_t> ac1 = ac1EscapedLinesImage(length, 40000);
    lines =
        lines && writeFile(folder + "ac1_lines_" + std::to_string(length) + ".ABC", ac1.data(), ac1.size());
  }
  const std::vector<std::uint8_t> recording = tenMinuteRecording(image);
  return ok && lines && writeFile(folder + "recording_10min.wav", recording.data(), recording.size()) ? 0 : 1;
}
