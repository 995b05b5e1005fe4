// Readable byte sequences for test tables: characters as text and tokens as
// numbers, in one list, e.g. byteSeq({0xC6, "U", 0xD7, "10,R"}).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace korvatex::testing {

class BytePiece {
 public:
  BytePiece(int byte) : bytes_{static_cast<std::uint8_t>(byte)} {}        // NOLINT: implicit by design
  BytePiece(const char* text) : BytePiece(std::string_view(text)) {}      // NOLINT
  BytePiece(std::string_view text) : bytes_(text.begin(), text.end()) {}  // NOLINT

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

inline std::vector<std::uint8_t> byteSeq(std::initializer_list<BytePiece> pieces) {
  std::vector<std::uint8_t> out;
  for (const BytePiece& p : pieces) out.insert(out.end(), p.bytes().begin(), p.bytes().end());
  return out;
}

}  // namespace korvatex::testing
