// The ordered list of text lines that shows the listing or the hex dump. It
// only shows what the program model holds; nothing is read back from it.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace korvatex {

class ListingPane {
 public:
  virtual ~ListingPane() = default;

  // All lines removed; no selection.
  virtual void clear() = 0;
  // The text (any bytes but 0, no line breaks) becomes the new last line.
  virtual void appendLine(std::string_view text) = 0;
  // Appends many lines at once; a window may suspend redrawing meanwhile.
  virtual void appendLines(std::span<const std::string> lines) {
    for (const std::string& line : lines) appendLine(line);
  }
  // The line at index is replaced; the other lines and a selection on
  // another line stay; a selection on the replaced line is lost.
  virtual void replaceLine(int index, std::string_view text) = 0;
  // The selected line, or -1.
  virtual int selection() const = 0;
  // Selects the line and scrolls it into view; -1, or an index that names no
  // line, leaves no line selected.
  virtual void select(int index) = 0;
  virtual void setVisible(bool visible) = 0;
};

}  // namespace korvatex
