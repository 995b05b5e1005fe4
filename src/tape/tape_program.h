// A program as a tape carries it: its bytes, where they are loaded, where it
// is started, its name and type, and the format of the recording.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "image/program_image.h"
#include "image/tape_header.h"

namespace korvatex::tape {

enum class TapeFormat : std::uint8_t {
  Ac1,    // Monitor 3.1 L, SCCH V8 Q =
  Turbo,  // Turbo-Tape: TURBO LOAD/COPY, SCCH V8 L, GS-Basic CLOAD
};

// What is written onto a tape.
struct TapeProgram {
  std::span<const std::uint8_t> bytes;  // at most 0x10000 - loadAddress of them, at least one
  std::uint16_t loadAddress = kAc1ProgramAddress;
  std::uint16_t startAddress = 0;  // 0000h for BASIC: nothing is started
  TapeName name{};                 // blank-padded
  std::uint8_t type = tape_header::kTypeBasic;
};

// What is read from a tape. The bytes are those of the blocks as they lie in
// memory from loadAddress on: in Turbo-Tape whole blocks of 32, so the bytes
// behind endAddress in the last block are there too.
struct DecodedTape {
  TapeFormat format = TapeFormat::Ac1;
  TapeName name{};
  std::uint8_t type = tape_header::kTypeBasic;  // the AC1 format has none: see ac1_tape_reader.cpp
  std::uint16_t loadAddress = 0;
  std::uint16_t endAddress = 0;
  std::uint16_t startAddress = 0;
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint16_t> badBlocks;  // the addresses of the blocks whose checksum failed
};

// The decoded program as a file with a tape header ("Headersave"), as the
// archives hold programs read from tape: load, end and start address,
// "AC1   ", the type, the marker, the name, then the bytes.
std::vector<std::uint8_t> headersaveOf(const DecodedTape& tape);

}  // namespace korvatex::tape
