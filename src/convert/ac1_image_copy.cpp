#include "convert/ac1_image_copy.h"

#include <algorithm>

#include "image/detect_kind.h"

namespace korvatex {

ConvertResult copyAc1Image(const SourceImage& image, const Detection& detection, OutputImage& output) {
  const std::size_t start = programStartOffset(detection);
  const LinkWalk walk = walkLinks(image, start, kAc1ProgramAddress);
  // Detection has walked the chain already; behind a tape header its end
  // marker may lie in the zeros past the file, which the block holds.
  const std::size_t end = std::min((walk.reachesEnd() ? walk.offset : start) + 2, image.bytes.size());
  const std::size_t count = end - start;
  if (!walk.reachesEnd() || count > kMaxOutputBytes) return {ConvertResult::Status::DoesNotFit, 0};
  std::copy_n(image.bytes.begin() + static_cast<std::ptrdiff_t>(start), count, output.bytes.begin());
  output.byteCount = static_cast<std::uint32_t>(count);
  return {};
}

}  // namespace korvatex
