// Building blocks of program files for the tests: line records linked for
// their load address, the tape header, the memory in front of a program in a
// dump, and a loaded source image.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "image/program_image.h"

namespace korvatex::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes concat(Bytes a, const Bytes& b) {
  // Room first: GCC 12 at -O2 misreads an insert that reallocates as a read
  // past the first part (-Warray-bounds).
  a.reserve(a.size() + b.size());
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One BASIC line: its number and its body, without the terminator.
struct ProgramLine {
  std::uint16_t number;
  Bytes body;
};

// The records back to back from firstAddress, each linked to the next (link
// u16 LE, line number u16 LE, body, terminator 0), then the end marker 00 00.
inline Bytes linkedProgram(std::uint16_t firstAddress, std::span<const ProgramLine> lines) {
  Bytes out;
  std::uint32_t address = firstAddress;
  for (const ProgramLine& line : lines) {
    address += static_cast<std::uint32_t>(kRecordHeaderSize + line.body.size() + 1);
    out.push_back(static_cast<std::uint8_t>(address));
    out.push_back(static_cast<std::uint8_t>(address >> 8));
    out.push_back(static_cast<std::uint8_t>(line.number));
    out.push_back(static_cast<std::uint8_t>(line.number >> 8));
    out.insert(out.end(), line.body.begin(), line.body.end());
    out.push_back(0x00);
  }
  out.push_back(0x00);
  out.push_back(0x00);
  return out;
}
inline Bytes linkedProgram(std::uint16_t firstAddress, std::initializer_list<ProgramLine> lines) {
  return linkedProgram(firstAddress, std::span<const ProgramLine>(lines.begin(), lines.size()));
}

// A GS-Basic program image, linked for 0x60F7.
inline Bytes gsProgram(std::span<const ProgramLine> lines) { return linkedProgram(kGsProgramAddress, lines); }
inline Bytes gsProgram(std::initializer_list<ProgramLine> lines) {
  return linkedProgram(kGsProgramAddress, lines);
}

// The 32-byte tape header of a file of the given type, as the AC1 saves it.
inline Bytes tapeHeader(std::uint8_t type = 'B') {
  return {
      0xF7, 0x60, 0x00, 0x61, 0x00, 0x00,  // start, end, run address
      'A',  'C',  '1',  ' ',  ' ',  ' ',   // machine
      type,                                // file type, 'B' for BASIC
      0xD3, 0xD3, 0xD3,                    // marker
      'T',  'E',  'S',  'T',  ' ',  ' ',  ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',  // name
  };
}

inline Bytes withTapeHeader(const Bytes& program, std::uint8_t type = 'B') {
  return concat(tapeHeader(type), program);
}

// Memory cells 0x6000..0x60F6 of a GS-Basic dump: the jump that starts the
// dump's signature C3 5C 40 C3, then zeros up to the program at 0x60F7.
inline Bytes memoryDumpPrefix() {
  Bytes cells(kMemoryDumpProgramOffset, 0x00);
  const std::uint8_t signature[] = {0xC3, 0x5C, 0x40, 0xC3};
  std::copy(std::begin(signature), std::end(signature), cells.begin());
  return cells;
}

inline Bytes memoryDumpOf(const Bytes& program) { return concat(memoryDumpPrefix(), program); }

// The image as loadSourceFile leaves it after reading file.
inline SourceImage imageOf(const Bytes& file) {
  SourceImage image;
  std::copy_n(file.begin(), std::min(file.size(), image.bytes.size()), image.bytes.begin());
  image.size = static_cast<std::uint32_t>(file.size());
  image.fileLoaded = true;
  return image;
}

}  // namespace korvatex::testing
