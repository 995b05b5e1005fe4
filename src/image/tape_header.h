// The fields of a file's 32-byte tape header ("Headersave"): load, end and
// start address, the free bytes, type and name; read for showing them,
// written for every file this program makes with a header.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "image/program_image.h"

namespace korvatex {

// The 16 bytes of a name on tape, blank-padded.
using TapeName = std::array<std::uint8_t, tape_header::kNameSize>;

struct TapeHeaderFields {
  std::uint16_t loadAddress = 0;
  std::uint16_t endAddress = 0;
  std::uint16_t startAddress = 0;
  std::array<std::uint8_t, tape_header::kFreeSize> free{};
  std::uint8_t type = 0;
  TapeName name{};
};

// The six free bytes of every header this program writes, as the AC1
// fills them.
inline constexpr std::array<std::uint8_t, tape_header::kFreeSize> kHeadersaveMachine = {'A', 'C', '1',
                                                                                        ' ', ' ', ' '};

// The header at the start of image when its bytes 13 to 15 carry the marker,
// whatever its type (a machine-code file's header too); none otherwise.
std::optional<TapeHeaderFields> readTapeHeader(const SourceImage& image);

// Writes header into the first tape_header::kSize bytes of out, the marker
// included. Precondition: out holds that many.
void writeTapeHeader(const TapeHeaderFields& header, std::span<std::uint8_t> out);

}  // namespace korvatex
