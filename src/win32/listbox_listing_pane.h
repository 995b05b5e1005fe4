// The listing pane as the dialog's list box (control 1001).
#pragma once

#include <windows.h>

#include "window/listing_pane.h"

namespace korvatex::win32 {

class ListBoxListingPane final : public ListingPane {
 public:
  explicit ListBoxListingPane(HWND listBox) : listBox_(listBox) {}

  void clear() override;
  void appendLine(std::string_view text) override;
  // Redrawing is off while the lines go in: a 64 KB hex dump is 4,096 rows,
  // and a list box that repaints after each one flickers and stalls.
  void appendLines(std::span<const std::string> lines) override;
  void replaceLine(int index, std::string_view text) override;
  int selection() const override;
  void select(int index) override;
  void setVisible(bool visible) override;

 private:
  int lineCount() const;
  HWND listBox_;
};

}  // namespace korvatex::win32
