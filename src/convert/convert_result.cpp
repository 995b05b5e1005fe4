#include "convert/convert_result.h"

#include "convert/ascii_tokenizer.h"
#include "image/program_image.h"
#include "text/messages.h"

namespace korvatex {

static_assert(kAc1ProgramAddress == 0x6300 && kMaxOutputBytes == 40192,
              "text::kProgramTooLong names the room of an AC1-BASIC program");

namespace {

std::string lineTooLongText(std::size_t line, std::optional<std::size_t> typedLength) {
  if (typedLength && *typedLength > kMaxTokenizerLine)
    return text::kLineTooLongLead + std::to_string(*typedLength) + text::kLineTooLongCharacters +
           std::to_string(kMaxTokenizerLine) + text::kLineTooLongTail + std::to_string(line);
  return text::kRecordTooLongLead + std::to_string(kMaxTokenizerRecord) + text::kRecordTooLongBytes +
         text::kLineTooLongTail + std::to_string(line);
}

}  // namespace

std::string conversionFailureText(const ConvertResult& result, std::optional<std::size_t> typedLength) {
  const char* lead = nullptr;
  switch (result.status) {
    case ConvertResult::Status::Ok:
      return {};
    case ConvertResult::Status::DoesNotFit:
      lead = text::kProgramTooLong;
      break;
    case ConvertResult::Status::LineTooLong:
      return lineTooLongText(result.line, typedLength);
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
