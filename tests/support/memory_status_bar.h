// A status bar that keeps its four field texts, for the tests.
#pragma once

#include <array>
#include <string>

#include "window/status_bar.h"

namespace korvatex {

class MemoryStatusBar final : public StatusBar {
 public:
  void setField(StatusField field, std::string_view text) override {
    fields_.at(static_cast<std::size_t>(field)) = std::string(text);
  }
  void realign() override { ++realignCount_; }

  const std::string& field(StatusField f) const { return fields_.at(static_cast<std::size_t>(f)); }
  int realignCount() const { return realignCount_; }

 private:
  std::array<std::string, 4> fields_;
  int realignCount_ = 0;
};

}  // namespace korvatex
