/*
 * Makes the user's message for a failed conversion from a fixed lead text for its status and the
 * number of the line.
 */
#include "convert/convert_result.h"

#include "convert/listing_reading.h"
#include "image/program_image.h"
#include "text/messages.h"

namespace korvatex {

// From 0x6300 up to 0x10000 there are 65536 - 25344 = 40192 bytes. The message is fixed text, so a
// change of either constant stops the build here until the text is looked at again.
static_assert(kAc1ProgramAddress == 0x6300 && kMaxOutputBytes == 40192,
              "text::kProgramTooLong names the room of an AC1-BASIC program");

namespace {

// "Zeile zu lang: gespeichert 300 Bytes, höchstens 255, Zeile 2".
std::string lineTooLongText(const ConvertResult& result) {
  return text::kRecordTooLongLead + std::to_string(result.recordSize) + text::kRecordTooLongBytes +
         std::to_string(kMaxTokenizerRecord) + text::kLineTooLongTail + std::to_string(result.line);
}

}  // namespace

std::string conversionFailureText(const ConvertResult& result) {
  // Each status returns or sets lead. A new status needs its own case, as a null lead must not
  // reach the concatenation at the end.
  const char* lead = nullptr;
  switch (result.status) {
    case ConvertResult::Status::Ok:
      return {};
    case ConvertResult::Status::DoesNotFit:
      lead = text::kProgramTooLong;
      break;
    case ConvertResult::Status::LineTooLong:
      return lineTooLongText(result);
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
