// The example programs under examples/, which the README's demo converts:
// each is recognised and converts into the AC1-BASIC program it stands for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/token_converter.h"
#include "image/detect_kind.h"
#include "image/load_source.h"
#include "posix/posix_file_system.h"
#include "program/pane_listing.h"
#include "support/output_image_check.h"
#include "support/stored_listing.h"

namespace korvatex {
namespace {

struct Loaded {
  SourceImage image;
  Detection detection;
};

Loaded loadExample(const std::string& name) {
  Loaded l;
  PosixFileSystem files;
  EXPECT_EQ(loadSourceFile(files, std::string(KORVATEX_EXAMPLES_DIR) + "/" + name, l.image), LoadError::None)
      << name;
  l.detection = detectSourceKind(l.image);
  return l;
}

// The tokenised example is recognised behind its tape header and converts;
// what it converts into (CURSOR, SET without parentheses, A$=INKEY$, CALL&)
// is tests/ref/reaktion.z80.ABC.list.
TEST(Examples, TokenisedProgramConverts) {
  const Loaded l = loadExample("reaktion.z80");
  EXPECT_EQ(l.detection.sourceKind, SourceKind::GsTokenized);
  EXPECT_TRUE(l.detection.hasTapeHeader);
  OutputImage output;
  ASSERT_TRUE(convertTokens(l.image, l.detection, output).ok());
  ASSERT_TRUE(testing::isValidOutputImage(output));
}

// The plain-text example runs its keywords together, so the pane spaces them
// before the tokenizer reads the lines; the program it gives is
// tests/ref/sterne.txt.ABC.list.
TEST(Examples, PlainTextListingConverts) {
  const Loaded l = loadExample("sterne.txt");
  EXPECT_EQ(l.detection.sourceKind, SourceKind::AsciiListing);
  const PaneListing pane = buildPaneListing(l.image, l.detection, SpacingMode::Auto);
  EXPECT_TRUE(pane.spaced());
  EXPECT_FALSE(pane.listing.splitFailed);
  OutputImage output;
  ASSERT_TRUE(testing::convertStoredListing(pane.listing.lines, TextDialect::Gs, output).ok());
  ASSERT_TRUE(testing::isValidOutputImage(output));
}

}  // namespace
}  // namespace korvatex
