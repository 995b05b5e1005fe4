// The example programs under examples/, which the README's demo converts:
// each is recognised and converts into the AC1-BASIC program it stands for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/ascii_tokenizer.h"
#include "convert/token_converter.h"
#include "image/detect_kind.h"
#include "image/load_source.h"
#include "support/output_image_check.h"
#include "views/listing_view.h"
#include "views/pane_listing.h"
#include "window/std_file_system.h"

namespace korvatex {
namespace {

using Lines = std::vector<std::string>;

struct Loaded {
  SourceImage image;
  Detection detection;
};

Loaded loadExample(const std::string& name) {
  Loaded l;
  StdFileSystem files;
  EXPECT_EQ(loadSourceFile(files, std::string(KORVATEX_EXAMPLES_DIR) + "/" + name, l.image), LoadError::None)
      << name;
  l.detection = detectSourceKind(l.image);
  return l;
}

// The converted program as the AC1's listing shows it.
Lines ac1Listing(const OutputImage& output) {
  SourceImage image;
  std::copy(output.bytes.begin(), output.bytes.begin() + output.byteCount, image.bytes.begin());
  image.size = output.byteCount;
  image.fileLoaded = true;
  return buildListing(image, {SourceKind::Ac1Tokenized, false}).lines;
}

// The tokenised example: LOCATE becomes CURSOR without parentheses, SET
// loses them, INKEY A$ becomes an assignment of INKEY$, CALL* becomes CALL&.
TEST(Examples, TokenisedProgramConverts) {
  const Loaded l = loadExample("reaktion.z80");
  EXPECT_EQ(l.detection.sourceKind, SourceKind::GsTokenized);
  EXPECT_TRUE(l.detection.hasTapeHeader);
  OutputImage output;
  ASSERT_TRUE(convertTokens(l.image, l.detection, output).ok());
  ASSERT_TRUE(testing::isValidOutputImage(output));
  EXPECT_EQ(ac1Listing(output), (Lines{
                                    "    10  REM REAKTIONSTEST FUER DEN AC1",
                                    "    20  CLS:MODE 2",
                                    "    30  CURSOR8,2:PRINT\"REAKTIONSTEST\"",
                                    "    40  FOR I=0 TO 63:SETI,20:NEXT I",
                                    "    50  PAUSE 50+INT(RND(1)*100)",
                                    "    60  CURSOR10,12:PRINT\"JETZT!\":T=0",
                                    "    70   A$=INKEY$:T=T+1:IF A$=\"\" THEN 70",
                                    "    80  SOUND 20,100",
                                    "    90  CURSOR8,14:PRINT\"ZEIT:\";T",
                                    "   100  CALL&1F00",
                                    "   110  END",
                                }));
}

// The plain-text example runs its keywords together, so the pane spaces them
// before the tokenizer reads the lines.
TEST(Examples, PlainTextListingConverts) {
  const Loaded l = loadExample("sterne.txt");
  EXPECT_EQ(l.detection.sourceKind, SourceKind::AsciiListing);
  const PaneListing pane = buildPaneListing(l.image, l.detection, SpacingMode::Auto);
  EXPECT_TRUE(pane.spaced);
  EXPECT_FALSE(pane.listing.splitFailed);
  OutputImage output;
  ASSERT_TRUE(tokenizeListing(pane.listing.lines, output).ok());
  ASSERT_TRUE(testing::isValidOutputImage(output));
  EXPECT_EQ(ac1Listing(output), (Lines{
                                    "    10  REM STERNENHIMMEL",
                                    "    20  CLS:MODE1",
                                    "    30  FORI=1TO50",
                                    "    40  X=INT(RND(1)*128):Y=INT(RND(1)*64)",
                                    "    50  SETX,Y:SOUND5,X",
                                    "    60  NEXTI",
                                    "    70  CURSOR12,30:PRINT\"TASTE = ENDE\"",
                                    "    80  A$=INKEY$:IFA$=\"\"THEN80",
                                    "    90  FORI=1TO50:RESETINT(RND(1)*128),INT(RND(1)*64):NEXTI",
                                    "   100  CALL&1F00:PRINT\"FERTIG\"",
                                    "   110  END",
                                }));
}

}  // namespace
}  // namespace korvatex
