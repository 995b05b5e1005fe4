// The timings and fixed bytes of the AC1's two cassette formats, in clock
// cycles (T) of the AC1's 2 MHz clock, as the monitors' save routines write
// them and their load routines expect them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace korvatex::tape {

inline constexpr std::uint32_t kClockHz = 2'000'000;

// The AC1 format of Monitor 3.1 (S/L) and SCCH V8 (S/Q). A bit is one full
// wave, most significant bit first: the first half-wave at the level NOT
// bit, the second at the bit. The lengths are Monitor 3.1's; V8 writes 657
// and 663 T, and both loaders take either.
namespace ac1 {
inline constexpr std::uint16_t kFirstHalfWave = 673;
inline constexpr std::uint16_t kSecondHalfWave = 676;
inline constexpr std::uint32_t kWave = kFirstHalfWave + kSecondHalfWave;
inline constexpr std::size_t kLeadInBytes = 512;  // 00h each
inline constexpr std::uint8_t kSync = 0xE6;       // read as 19h from an inverted recording
inline constexpr std::uint8_t kNameMark = 'U';
inline constexpr std::size_t kNameField = 40;  // V8's; Monitor 3.1 reads the first 6 or 16
inline constexpr std::size_t kNameGap = 216;   // 00h behind the name field
inline constexpr std::uint8_t kBlockMark = '<';
inline constexpr std::uint8_t kEndMark = 'x';
inline constexpr std::size_t kBlockSize = 256;  // a length byte of 00h
}  // namespace ac1

// Turbo-Tape of SCCH V8 and 10/88 (K/L), GS-Basic CSAVE/CLOAD and TURBO
// LOAD/COPY. A bit is timed from edge to edge, least significant bit first:
// a 1 one interval, a 0 two.
namespace turbo {
inline constexpr std::uint16_t kLeadInHalfWave = 1020;
inline constexpr std::size_t kFirstLeadIn = 2000;    // half-waves before the name block
inline constexpr std::size_t kLaterLeadIn = 14;      // before every other block
inline constexpr std::uint16_t kSyncHalfWave = 513;  // two of them
inline constexpr std::uint16_t kOneInterval = 499;
inline constexpr std::uint16_t kZeroFirstInterval = 250;
inline constexpr std::uint16_t kZeroSecondInterval = 253;
inline constexpr std::size_t kBlockBytes = 32;  // 16 data words
inline constexpr std::size_t kBlockWords = 18;  // block word, 16 data words, checksum
inline constexpr std::uint16_t kNameBlockWord = 0x1896;
// The name block: "NNNNNNNN", the name, ": ", the type, end and load
// address (low byte first), 'L'.
inline constexpr std::size_t kNameOffset = 8;
inline constexpr std::size_t kNameSize = 16;
inline constexpr std::size_t kTypeOffset = 26;
inline constexpr std::size_t kEndOffset = 27;
inline constexpr std::size_t kLoadOffset = 29;
inline constexpr std::size_t kClosingOffset = 31;
inline constexpr std::uint8_t kFiller = 'N';
inline constexpr std::uint8_t kClosing = 'L';
static_assert(kClosingOffset + 1 == kBlockBytes, "the name block fills one block");
static_assert(kNameOffset + kNameSize + 2 == kTypeOffset, "\": \" stands between name and type");
}  // namespace turbo

}  // namespace korvatex::tape
