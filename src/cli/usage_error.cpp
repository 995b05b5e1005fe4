#include "cli/usage_error.h"

#include "cli/terminal.h"
#include "text/messages.h"

namespace korvatex::cli {
namespace {

// CLI11's conversion errors come in three forms: "The value V is not an
// allowed value for OPT", "Could not convert: OPT = V", "OPT: ...".
std::string conversionErrorText(const std::string& what, const std::string& prefix) {
  constexpr std::string_view kValueLead = "The value ", kValueTail = " is not an allowed value for ";
  constexpr std::string_view kConvertLead = "Could not convert: ", kConvertMiddle = " = ";
  const std::size_t tail = what.find(kValueTail);
  if (what.starts_with(kValueLead) && tail != std::string::npos)
    return what.substr(tail + kValueTail.size()) + ": " +
           usageText(text::kUsageBadValue, what.substr(kValueLead.size(), tail - kValueLead.size()));
  const std::size_t middle = what.find(kConvertMiddle);
  if (what.starts_with(kConvertLead) && middle != std::string::npos)
    return what.substr(kConvertLead.size(), middle - kConvertLead.size()) + ": " +
           usageText(text::kUsageBadValue, what.substr(middle + kConvertMiddle.size()));
  return prefix + ": " + usageText(text::kUsageBadValue);
}

}  // namespace

std::string usageText(const char* message, std::string_view word) {
  std::string text = message;
  if (!word.empty()) {
    text += ' ';
    text += escapeControls(word);
  }
  return text;
}

std::string germanUsageText(const CLI::Error& e) {
  const std::string what = e.what();
  const std::string name = e.get_name();
  // Validators here are the program's own and speak German; CLI11 puts the
  // option's name in front.
  if (name == "UsageError" || name == "ValidationError") return what;
  // CLI11 begins these with the option's name: "--output: 1 required ...".
  const std::string option = what.substr(0, what.find(':'));
  if (name == "ArgumentMismatch") {
    const bool missing =
        what.find("missing") != std::string::npos || what.find("At Least") != std::string::npos;
    return option + ": " + usageText(missing ? text::kUsageValueMissing : text::kUsageTooManyValues);
  }
  if (name == "ConversionError") return conversionErrorText(what, option);
  return usageText(text::kUsageBadCommandLine, option);
}

}  // namespace korvatex::cli
