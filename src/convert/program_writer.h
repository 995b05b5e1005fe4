// Lays out a converted program in the output image, as every converter
// writes it: each record behind its link, linked for 0x6300, then the end
// marker, never past kMaxOutputBytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "image/byte_reader.h"
#include "image/program_image.h"

namespace korvatex {

class ProgramWriter {
 public:
  // The output's byteCount stays 0 until finish().
  explicit ProgramWriter(OutputImage& output)
      : output_(output), limit_(std::min(output.bytes.size(), kMaxOutputBytes)) {
    output_.byteCount = 0;
  }

  // Whether the end marker of an empty program fits at all.
  bool hasRoom() const { return limit_ >= 2; }

  // Where the next record (line number, body, terminator) may be built in
  // place, behind its link: up to the limit, so that a record that leaves no
  // room for the end marker is still seen whole by commit().
  std::span<std::uint8_t> room() {
    if (pos_ + 2 >= limit_) return {};
    return std::span<std::uint8_t>(output_.bytes).subspan(pos_ + 2, limit_ - pos_ - 2);
  }

  // Takes the n bytes built in room() as the next record and writes its
  // link. False, with nothing taken, when the link, the record and still the
  // end marker would not fit.
  bool commit(std::size_t n) {
    if (pos_ + 2 + n + 2 > limit_) return false;
    putU16le(&output_.bytes[pos_], static_cast<std::uint32_t>(kAc1ProgramAddress + pos_ + 2 + n));
    pos_ += 2 + n;
    return true;
  }

  // Appends a record built elsewhere; false as commit().
  bool add(std::span<const std::uint8_t> record) {
    const std::span<std::uint8_t> target = room();
    if (record.size() > target.size()) return false;
    std::copy(record.begin(), record.end(), target.begin());
    return commit(record.size());
  }

  // The end marker; byteCount counts through it.
  void finish() {
    output_.bytes[pos_] = 0;
    output_.bytes[pos_ + 1] = 0;
    output_.byteCount = static_cast<std::uint32_t>(pos_ + 2);
  }

 private:
  OutputImage& output_;
  std::size_t limit_;
  std::size_t pos_ = 0;
};

}  // namespace korvatex
