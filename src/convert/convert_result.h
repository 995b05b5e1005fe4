#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace korvatex {

// How a conversion ended. On failure nothing of the OutputImage may be saved.
struct ConvertResult {
  enum class Status {
    Ok,
    DoesNotFit,   // the program would pass address 0xFFFF (kMaxOutputBytes)
    LineTooLong,  // a line's record would pass 255 bytes
    // Listing lines (tokenizers): a non-empty line without line number, a
    // number over kMaxLineNumber.
    NoLineNumber,
    LineNumberTooLarge,
  };
  Status status = Status::Ok;
  // For a failure: the 1-based line of the listing (tokenizer), or the BASIC
  // line number of the record (token converter) that could not be held.
  std::size_t line = 0;
  // LineTooLong of a listing: the bytes the line's record would take.
  std::size_t recordSize = 0;

  bool ok() const { return status == Status::Ok; }
};

// The highest line number that GS-Basic and AC1-BASIC accept.
inline constexpr std::uint32_t kMaxLineNumber = 65529;

// The user's message for a failed conversion, naming the line; empty for Ok.
std::string conversionFailureText(const ConvertResult& result);

}  // namespace korvatex
