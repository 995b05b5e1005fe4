// Modal message boxes.
#pragma once

#include <string_view>

namespace korvatex {

enum class MessageStyle {
  Plain,        // OK, no icon
  Warning,      // OK, exclamation mark
  Information,  // OK, information sign
  Question,     // Yes, No, Cancel; question mark; Cancel is the default
};

enum class MessageAnswer { Ok, Yes, No, Cancel };

enum class MessageOwner { MainWindow, NoOwner };

class MessageService {
 public:
  virtual ~MessageService() = default;
  // Blocks until the user answers. Texts are UTF-8 (the program's own texts
  // converted, paths as they are); carriage returns and line feeds break
  // the line. Escape or the close box answer Cancel to a question, Ok to
  // any other box.
  virtual MessageAnswer showMessage(MessageOwner owner, std::string_view text, std::string_view caption,
                                    MessageStyle style) = 0;
};

}  // namespace korvatex
