#include "convert/convert_result.h"

#include "image/program_image.h"
#include "text/messages.h"

namespace korvatex {

static_assert(kAc1ProgramAddress == 0x6300 && kMaxOutputBytes == 40192,
              "text::kProgramTooLong names the room of an AC1-BASIC program");

std::string conversionFailureText(const ConvertResult& result) {
  const char* lead = nullptr;
  switch (result.status) {
    case ConvertResult::Status::Ok:
      return {};
    case ConvertResult::Status::DoesNotFit:
      lead = text::kProgramTooLong;
      break;
    case ConvertResult::Status::LineTooLong:
      lead = text::kLineTooLong;
      break;
    case ConvertResult::Status::NoLineNumber:
      lead = text::kNoLineNumber;
      break;
    case ConvertResult::Status::LineNumberTooLarge:
      lead = text::kLineNumberTooLarge;
      break;
  }
  return lead + std::to_string(result.line);
}

}  // namespace korvatex
