// A listing pane that is a plain list of lines, for the tests: what the
// window showed, and whether the pane was visible.
#pragma once

#include <string>
#include <vector>

#include "window/listing_pane.h"

namespace korvatex {

class MemoryListingPane final : public ListingPane {
 public:
  void clear() override {
    lines_.clear();
    selected_ = -1;
  }
  void appendLine(std::string_view text) override { lines_.emplace_back(text); }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  void replaceLine(int index, std::string_view text) override {
    lines_.at(static_cast<std::size_t>(index)) = std::string(text);
    if (selected_ == index) selected_ = -1;
  }
  int selection() const override { return selected_; }
  void select(int index) override { selected_ = (index >= 0 && index < lineCount()) ? index : -1; }
  void setVisible(bool visible) override { visible_ = visible; }

  const std::vector<std::string>& lines() const { return lines_; }
  bool visible() const { return visible_; }

 private:
  std::vector<std::string> lines_;
  int selected_ = -1;
  bool visible_ = true;
};

}  // namespace korvatex
