// How a fuzz input becomes a source file. The last byte of the input chooses
// the shape, the bytes before it are the content:
//
//   bits 0-1  with bits 5-7 set: 1 the content repeated up to exactly
//             65,536 bytes, 2 repeated up to 65,537 bytes (one too many);
//             otherwise the content as it is
//   bit 2     a tape header of type 'B' in front (counted in the size)
//   bit 3     a memory dump: its signature C3 5C 40 C3 behind the header,
//             and the high byte of the first link at 0x60 or 0x61 (bit 4)
//
// Long files and damaged dumps are the inputs that reach the image's end,
// which random mutation of short inputs would seldom produce. A full-size
// file costs a hundred short ones, so only one shape in 32 is one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/program_image.h"

namespace korvatex::fuzzing {

struct FuzzFile {
  std::vector<std::uint8_t> bytes;
  bool tapeHeader = false;
  bool memoryDump = false;
};

inline FuzzFile fuzzFileFrom(const std::uint8_t* data, std::size_t size) {
  FuzzFile file;
  if (size == 0) return file;
  const std::uint8_t shape = data[size - 1];
  const std::vector<std::uint8_t> content(data, data + size - 1);
  file.tapeHeader = (shape & 0x04) != 0;
  file.memoryDump = (shape & 0x08) != 0;

  if (file.tapeHeader) {
    file.bytes.assign(tape_header::kSize, 0x20);
    file.bytes[tape_header::kTypeOffset] = tape_header::kTypeBasic;
    for (std::size_t i = 0; i < 3; ++i) file.bytes[tape_header::kMarkerOffset + i] = tape_header::kMarkerByte;
  }
  const std::size_t h = file.bytes.size();
  if (file.memoryDump) file.bytes.insert(file.bytes.end(), {0xC3, 0x5C, 0x40, 0xC3});
  file.bytes.insert(file.bytes.end(), content.begin(), content.end());

  std::size_t target = 0;
  switch ((shape & 0xE0) == 0xE0 ? (shape & 0x03) : 0) {
    case 1:
      target = kImageCapacity;
      break;
    case 2:
      target = kImageCapacity + 1;
      break;
    default:
      break;
  }
  if (target > 0) {
    const std::size_t start = h;
    const std::size_t period = file.bytes.size() - start;
    file.bytes.resize(std::max(target, file.bytes.size()));
    if (period == 0) {
      std::fill(file.bytes.begin() + static_cast<std::ptrdiff_t>(start), file.bytes.end(), std::uint8_t{0});
    } else {
      for (std::size_t i = start + period; i < file.bytes.size(); ++i) file.bytes[i] = file.bytes[i - period];
    }
    file.bytes.resize(target);
  }
  if (file.memoryDump) {
    const std::size_t linkHigh = h + kMemoryDumpProgramOffset + 1;
    if (file.bytes.size() <= linkHigh) file.bytes.resize(linkHigh + 1, 0);
    file.bytes[linkHigh] = (shape & 0x10) ? 0x61 : 0x60;
    if (file.bytes.size() > kImageCapacity && target != kImageCapacity + 1) file.bytes.resize(kImageCapacity);
  }
  return file;
}

// A file shaped as a memory dump is one, unless the content put the tape
// header's marker into bytes 13 to 15 of a file that has no header: then
// the file is either refused or has a header, and no signature behind it.
inline bool isMemoryDumpShape(const FuzzFile& file) {
  if (!file.memoryDump) return false;
  if (file.tapeHeader) return true;
  const std::size_t m = tape_header::kMarkerOffset;
  const bool marker = file.bytes.size() > m + 2 && file.bytes[m] == tape_header::kMarkerByte &&
                      file.bytes[m + 1] == tape_header::kMarkerByte &&
                      file.bytes[m + 2] == tape_header::kMarkerByte;
  return !marker;
}

// Loads the file as the program does: a cleared block, the file at its
// start, nothing when it is too long.
inline bool loadFuzzFile(const FuzzFile& file, SourceImage& image) {
  std::fill(image.bytes.begin(), image.bytes.end(), std::uint8_t{0});
  image.size = 0;
  image.fileLoaded = false;
  if (file.bytes.size() > image.bytes.size()) return false;
  std::copy(file.bytes.begin(), file.bytes.end(), image.bytes.begin());
  image.size = static_cast<std::uint32_t>(file.bytes.size());
  image.fileLoaded = true;
  return true;
}

}  // namespace korvatex::fuzzing
