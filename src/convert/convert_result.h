#pragma once

#include <cstddef>
#include <cstdint>

namespace korvatex {

// How a conversion ended. On failure nothing of the OutputImage may be saved.
struct ConvertResult {
  enum class Status {
    Ok,
    DoesNotFit,   // the program does not fit the 65,536-byte output image
    LineTooLong,  // a line does not fit the tokenizer's line or record buffer
  };
  Status status = Status::Ok;
  // For a failure: the 1-based line of the listing (tokenizer), or the BASIC
  // line number of the record (token converter) that could not be held.
  std::size_t line = 0;

  bool ok() const { return status == Status::Ok; }
};

}  // namespace korvatex
