// Usage errors in the user's language: CLI11's own texts are English, so
// each of its errors is told by its kind, and the command line's own checks
// throw UsageError with a German text.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>

namespace korvatex::cli {

class UsageError : public CLI::ParseError {
 public:
  // text: UTF-8, as the user reads it.
  explicit UsageError(const std::string& text)
      : ParseError("UsageError", text, CLI::ExitCodes::ExtrasError) {}
};

// message, followed by " word" when word is given, its control characters
// escaped.
std::string usageText(const char* message, std::string_view word = {});

// The German text for a usage error: a UsageError's or a validator's own
// text as it stands, CLI11's errors by their kind and the option they name.
std::string germanUsageText(const CLI::Error& e);

}  // namespace korvatex::cli
