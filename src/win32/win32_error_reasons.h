// Which of the system reasons that the program words itself (see
// text/system_reasons.h) a Win32 error code is, so that a German message
// never carries the English (or Russian, ...) words of FormatMessage.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "text/system_reasons.h"

namespace korvatex::win32 {

std::optional<SystemReason> reasonOfWin32Error(DWORD error);

// The reason's text, or "Systemfehler N" for a code the table does not hold.
std::string win32ReasonText(DWORD error);

}  // namespace korvatex::win32
