/*
 * Turns raw bytes or sample files into image blocks that already carry their detected kind. The
 * sample search builds each candidate through the same function that callers use for generated
 * bytes.
 */
#include "bench/bench_inputs.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "image/detect_kind.h"

namespace korvatex::bench {
namespace {

std::filesystem::path samplesFolder() {
  // An empty variable counts as unset.
  if (const char* dir = std::getenv("KORVATEX_SAMPLES"); dir && *dir) return dir;
  return KORVATEX_SAMPLES_DIR;
}

// A file that cannot be opened yields an empty vector, not an error.
std::vector<std::uint8_t> readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ImageInput imageInput(std::string name, const std::vector<std::uint8_t>& bytes) {
  ImageInput input;
  input.name = std::move(name);
  // Bytes beyond the block are dropped, and size records only what was copied.
  const std::size_t n = std::min(bytes.size(), input.image.bytes.size());
  std::copy_n(bytes.begin(), n, input.image.bytes.begin());
  input.image.size = static_cast<std::uint32_t>(n);
  input.image.fileLoaded = true;
  input.detection = detectSourceKind(input.image);
  return input;
}

std::optional<ImageInput> largestGsSample() {
  std::error_code ec;
  std::optional<ImageInput> best;
  // A missing folder or a failed step ends the walk, keeping the best found so far.
  for (std::filesystem::recursive_directory_iterator it(samplesFolder(), ec), end; !ec && it != end;
       it.increment(ec)) {
    // Kept apart from ec, so one unreadable entry is skipped without ending the walk.
    std::error_code entryError;
    if (!it->is_regular_file(entryError)) continue;
    const std::uintmax_t size = it->file_size(entryError);
    // Rejects by size before reading; on a tie the first one found stays.
    if (entryError || size > kImageCapacity || (best && size <= best->image.size)) continue;
    ImageInput candidate = imageInput("sample:" + it->path().filename().string(), readWhole(it->path()));
    if (candidate.detection.sourceKind == SourceKind::GsTokenized) best = std::move(candidate);
  }
  return best;
}

}  // namespace korvatex::bench
