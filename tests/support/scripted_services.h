// Message boxes and file dialogs that record what was shown and answer from
// a script, for the tests.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "io/file_dialogs.h"
#include "io/message_service.h"

namespace korvatex::testing {

struct ShownMessage {
  MessageOwner owner;
  std::string text;
  std::string caption;
  MessageStyle style;
};

class ScriptedMessages final : public MessageService {
 public:
  std::vector<ShownMessage> shown;
  std::deque<MessageAnswer> answers;  // for questions; Cancel when empty

  MessageAnswer showMessage(MessageOwner owner, std::string_view text, std::string_view caption,
                            MessageStyle style) override {
    shown.push_back({owner, std::string(text), std::string(caption), style});
    if (style != MessageStyle::Question) return MessageAnswer::Ok;
    if (answers.empty()) return MessageAnswer::Cancel;
    MessageAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
};

class ScriptedDialogs final : public FileDialogs {
 public:
  // Each entry answers one dialog: a path confirms it, an empty string cancels.
  std::deque<std::string> openAnswers;
  std::deque<std::string> saveAnswers;
  std::vector<std::string> saveStartPaths;  // the file name each save dialog opened with

  bool askInputFile(std::string& path) override { return answer(openAnswers, path); }
  bool askSaveFile(std::string& path) override {
    saveStartPaths.push_back(path);
    return answer(saveAnswers, path);
  }

 private:
  static bool answer(std::deque<std::string>& script, std::string& path) {
    if (script.empty()) return false;
    std::string a = script.front();
    script.pop_front();
    if (a.empty()) return false;
    path = a;
    return true;
  }
};

}  // namespace korvatex::testing
