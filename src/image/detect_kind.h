#pragma once

#include <optional>

#include "image/program_image.h"

namespace korvatex {

// Classifies the loaded image: tape header, GS link walk (0x60F7), AC1 link
// walk (0x6300), memory-dump signature, text test, in this order; behind a
// header whose load address is 0x6300 the AC1 walk comes first. Never
// fails; an unrecognised file yields None.
Detection detectSourceKind(const SourceImage& image);

// The link walk for load address base: true when the chain of links from
// offset h reaches an end marker inside the file. Ends circular chains.
bool linkChainReachesEnd(const SourceImage& image, std::size_t h, std::uint16_t base);

// The same walk: the offset of the end marker it reaches, or none.
std::optional<std::size_t> linkChainEnd(const SourceImage& image, std::size_t h, std::uint16_t base);

}  // namespace korvatex
