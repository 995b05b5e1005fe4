// The four text fields along the bottom edge of the main window.
#pragma once

#include <string_view>

namespace korvatex {

enum class StatusField : int { LoadState = 0, Dialect = 1, FileName = 2, LineCount = 3 };

class StatusBar {
 public:
  virtual ~StatusBar() = default;
  // The text is UTF-8. One whose first character is a tab is shown centred
  // in its field.
  virtual void setField(StatusField field, std::string_view text) = 0;
  // Lies again along the window's bottom edge after the window has moved.
  virtual void realign() = 0;
};

}  // namespace korvatex
