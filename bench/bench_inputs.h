// The inputs of the in-process benchmarks, loaded or made once per run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "image/program_image.h"

namespace korvatex::bench {

// A file as the program holds it after loading and detection.
struct ImageInput {
  std::string name;
  SourceImage image;
  Detection detection;
};

// Pane lines of a plain-text listing; bytes counts the file they came from.
struct ListingInput {
  std::string name;
  std::vector<std::string> lines;
  std::size_t bytes = 0;
};

// Loads bytes (at most one image block) as a loaded file and detects its kind.
ImageInput imageInput(std::string name, const std::vector<std::uint8_t>& bytes);

// The largest sample file that is a tokenised GS-Basic program, from the
// folder that KORVATEX_SAMPLES names, else the samples folder beside the
// project; nothing when there is none.
std::optional<ImageInput> largestGsSample();

}  // namespace korvatex::bench
