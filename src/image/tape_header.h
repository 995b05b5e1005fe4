// The fields of a file's 32-byte tape header ("Headersave"), for showing
// them: load, end and start address, the free bytes, type and name.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "image/program_image.h"

namespace korvatex {

struct TapeHeaderFields {
  std::uint16_t loadAddress = 0;
  std::uint16_t endAddress = 0;
  std::uint16_t startAddress = 0;
  std::array<std::uint8_t, tape_header::kFreeSize> free{};
  std::uint8_t type = 0;
  std::array<std::uint8_t, tape_header::kNameSize> name{};
};

// The header at the start of image when its bytes 13 to 15 carry the marker,
// whatever its type (a machine-code file's header too); none otherwise.
std::optional<TapeHeaderFields> readTapeHeader(const SourceImage& image);

}  // namespace korvatex
