#pragma once

#include "image/program_image.h"

namespace korvatex {

// Classifies the loaded image: tape header, GS link walk (0x60F7), AC1 link
// walk (0x6300), memory-dump signature, text test, in this order; behind a
// header whose load address is 0x6300 the AC1 walk comes first. Without a
// header, when both walks reach an end marker, the one that accounts for
// the file better wins (see betterWalk). Never fails; an unrecognised file
// yields None, and the detection's tests say why.
// For a plain-text listing the text encoding is the one asked for, or
// decided from its bytes (decideTextEncoding) for Auto.
Detection detectSourceKind(const SourceImage& image, TextEncoding text = TextEncoding::Auto);

// The link walk for load address base from offset h: follows the chain of
// links until an end marker or a link that cannot be followed. Ends
// circular chains.
LinkWalk walkLinks(const SourceImage& image, std::size_t h, std::uint16_t base);

// The link walk's verdict alone: the chain reaches an end marker.
inline bool linkChainReachesEnd(const SourceImage& image, std::size_t h, std::uint16_t base) {
  return walkLinks(image, h, base).reachesEnd();
}

// Of two walks that both reach an end marker, true when b accounts for the
// file better than a: more records; with as many, its end marker at the
// file's end where a's is not; then line numbers in order where a's are
// not. On a tie a stays.
bool betterWalk(const LinkWalk& a, const LinkWalk& b);

}  // namespace korvatex
