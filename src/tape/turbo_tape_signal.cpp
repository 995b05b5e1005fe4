// Turbo-Tape: blocks of 32 bytes, each behind its own lead-in and sync,
// the first a name block.
#include <array>

#include "image/byte_reader.h"
#include "tape/tape_signal.h"
#include "tape/tape_timing.h"

namespace korvatex::tape {
namespace {

using Block = std::array<std::uint8_t, turbo::kBlockBytes>;

void word(EdgeIntervals& s, std::uint16_t value) {
  for (int bit = 0; bit < 16; ++bit) {
    if ((value >> bit) & 1) {
      s.lengths.push_back(turbo::kOneInterval);
    } else {
      s.lengths.push_back(turbo::kZeroFirstInterval);
      s.lengths.push_back(turbo::kZeroSecondInterval);
    }
  }
}

void block(EdgeIntervals& s, std::size_t leadIn, std::uint16_t blockWord, const Block& data) {
  s.lengths.insert(s.lengths.end(), leadIn, turbo::kLeadInHalfWave);
  s.lengths.insert(s.lengths.end(), 2, turbo::kSyncHalfWave);
  const ByteReader r(data);
  std::uint16_t sum = blockWord;
  word(s, blockWord);
  for (std::size_t i = 0; i < data.size(); i += 2) {
    word(s, r.u16le(i));
    sum = static_cast<std::uint16_t>(sum + r.u16le(i));
  }
  word(s, sum);
}

Block nameBlock(const TapeProgram& program, std::uint16_t endAddress) {
  Block b{};
  std::fill_n(b.begin(), turbo::kNameOffset, turbo::kFiller);
  std::copy(program.name.begin(), program.name.end(), b.begin() + turbo::kNameOffset);
  b[turbo::kTypeOffset - 2] = ':';
  b[turbo::kTypeOffset - 1] = ' ';
  b[turbo::kTypeOffset] = program.type;
  putU16le(&b[turbo::kEndOffset], endAddress);
  putU16le(&b[turbo::kLoadOffset], program.loadAddress);
  b[turbo::kClosingOffset] = turbo::kClosing;
  return b;
}

}  // namespace

EdgeIntervals turboSignal(const TapeProgram& program) {
  EdgeIntervals s;
  s.firstHigh = true;
  const std::uint16_t end = static_cast<std::uint16_t>(program.loadAddress + program.bytes.size() - 1);
  block(s, turbo::kFirstLeadIn, turbo::kNameBlockWord, nameBlock(program, end));
  // The loader stores each word whose address is at most the end address,
  // so the byte behind an odd-sized program's last word lands in memory too:
  // it is 00h here, as every byte of the last block behind the program.
  for (std::size_t at = 0; at < program.bytes.size(); at += turbo::kBlockBytes) {
    Block data{};
    for (std::size_t i = 0; i < data.size() && at + i < program.bytes.size(); ++i)
      data[i] = program.bytes[at + i];
    block(s, turbo::kLaterLeadIn, static_cast<std::uint16_t>(program.loadAddress + at), data);
  }
  // The edge that ends the last bit, so that its length is known.
  s.lengths.push_back(turbo::kLeadInHalfWave);
  return s;
}

}  // namespace korvatex::tape
