#include "views/keyword_spacing.h"

#include <gtest/gtest.h>

#include "views/listing_spacing.h"

#include <string>
#include <vector>

namespace korvatex {
namespace {

struct SpacingCase {
  std::string before;
  std::string after;
};

void expectSpaced(const std::vector<SpacingCase>& cases) {
  for (const SpacingCase& c : cases) {
    std::vector<std::string> lines = {c.before};
    const SpacingResult r = spaceKeywords(lines);
    EXPECT_EQ(lines[0], c.after) << "line: [" << c.before << "]";
    EXPECT_EQ(r.changedLines, (c.before == c.after ? std::vector<int>{} : std::vector<int>{0})) << c.before;
    EXPECT_TRUE(r.overlongLines.empty()) << c.before;
  }
}

TEST(KeywordSpacing, KeywordsStandApart) {
  expectSpaced({
      {"10 FORI=1TO10", "10  FOR I = 1 TO 10"},
      {"30 IFA=1THENGOTO100", "30  IF A = 1 THEN  GOTO 100"},
      {"370 IFA>BANDC<DORE=FTHEN10", "370  IF A > B AND C < D OR E = F THEN 10"},
      {"210 print x", "210  PRINT  x"},  // found in lower case, written upper; blanks are not looked at
      {"10 RENUMBER", "10  RENUMBER "},
      {"10 X=-1", "10 X =  - 1"},  // operators are spaced wherever they stand
      {"110 A=TAB(5)", "110 A =  TAB( 5)"},
  });
}

TEST(KeywordSpacing, StringsAreLeftAlone) {
  expectSpaced({
      {"60 PRINT\"HELLO TO YOU\";A", "60  PRINT \"HELLO TO YOU\";A"},
      {"30 PRINT\"ABC", "30  PRINT \"ABC"},  // nothing behind an open quote is looked at
      {"40 A$=\"X\"+\"Y\"", "40 A$ = \"X\" + \"Y\""},
      // A string in the first column, as in a listing line cut in two.
      {"\"A+B TO C\";X=1", "\"A+B TO C\";X = 1"},
      {"\"A+B", "\"A+B"},
  });
}

// Behind REM nothing is spaced, nor the items of DATA up to the next ':'
// outside strings.
TEST(KeywordSpacing, RemarksAndDataItemsAreLeftAlone) {
  expectSpaced({
      {"160 A=1:REM X=2", "160 A = 1: REM  X=2"},
      {"170 A=B=C=D=E REM X", "170 A = B = C = D = E  REM  X"},
      {"15 REMARK TO", "15  REM ARK TO"},
      {"60 REM.Letzte Modifikation", "60  REM .Letzte Modifikation"},
      {"20 PRINT\" REM \";A=1", "20  PRINT \" REM \";A = 1"},  // a REM inside a string is text
      {"30 DATA Sonnenuntergang,Toronto", "30  DATA  Sonnenuntergang,Toronto"},
      {"100 DATA 1,2:REM X", "100  DATA  1,2: REM  X"},
      {"40 DATA \"A:TO\",TO:PRINTX", "40  DATA  \"A:TO\",TO: PRINT X"},  // a ':' in a string ends nothing
      {"50 DATA\"TO", "50  DATA \"TO"},
      {"50 A$=\"DATA\"+B$:DATAX", "50 A$ = \"DATA\" + B$: DATA X"},
  });
}

// The line is read from left to right: at each position the first keyword in
// table order is read, and the scan goes on behind it.
TEST(KeywordSpacing, ReadFromLeftToRight) {
  expectSpaced({
      {"70 IF L=1THEND=D+1", "70  IF  L = 1 THEN D = D + 1"},
      {"80 FORM=1TON", "80  FOR M = 1 TO N"},
      {"10 FORI=1TO10:PRINT I", "10  FOR I = 1 TO 10: PRINT  I"},
      {"90 IFXTHENNEW:END", "90  IF X THEN  NEW : END "},
      // AND after R is read as AND, as GS-Basic reads it.
      {"200 RAND", "200 R AND "},
      {"110 IFO(N)>RANDO(N)<0", "110  IF O(N) > R AND O(N) < 0"},
      {"10 TOTAL=5", "10  TO TAL = 5"},
  });
}

// A keyword inside a longer one stays whole, the longer one is spaced.
TEST(KeywordSpacing, KeywordsInsideLongerOnes) {
  expectSpaced({
      {"10 INPUTA", "10  INPUT A"},
      {"10 FORA=1TO2", "10  FOR A = 1 TO 2"},
      {"10 RESTORE", "10  RESTORE "},
      {"10 COLOR1", "10  COLOR 1"},
      {"10 A=POINT(1,2)", "10 A =  POINT (1,2)"},
      {"10 GOTO5", "10  GOTO 5"},
      {"190 VPOKE1,2:POKE3,4", "190 VPOKE1,2: POKE 3,4"},
      {"10 INKEYA$", "10  INKEY A$"},
      {"10 RESET(1,2)", "10  RESET (1,2)"},
      {"10 TRON", "10  TRON "},
      // STOP, AUTO and CONT are read first at their position.
      {"10 STOP", "10  STOP "},
      {"10 AUTO", "10  AUTO "},
      {"10 CONT", "10  CONT "},
      {"10 IFA=1THENSTOP", "10  IF A = 1 THEN  STOP "},
      // TO and ON still split where no STOP, AUTO or CONT stands.
      {"10 FORI=STO10", "10  FOR I = S TO 10"},
      {"10 FORI=AUSTO9", "10  FOR I = AUS TO 9"},
      {"10 ONXGOTO5", "10  ON X GOTO 5"},
      {"10 IFC=1THENONXGOTO5", "10  IF C = 1 THEN  ON X GOTO 5"},
  });
}

TEST(KeywordSpacing, LinesLeftUnchanged) {
  expectSpaced({
      {"250 CIRCLE 1,2", "250 CIRCLE 1,2"},  // CIRCLE is no keyword of the pass
      {"TO", "TO"},                          // a match never starts at the first character
      {"X", "X"},
      {"", ""},
  });
}

// A line may not grow past 254 characters: one that is or would become
// longer is left as it stands and reported.
TEST(KeywordSpacing, OverlongLines) {
  struct Case {
    const char* what;
    std::string line;
    bool spaced;
  };
  const Case cases[] = {
      {"252 characters grow to 254", std::string(250, 'A') + "=B", true},
      {"253 characters would grow to 255", std::string(251, 'A') + "=B", false},
      {"255 characters without keyword", std::string(255, 'A'), false},
      {"4095 characters", std::string(4095, 'A'), false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"10 PRINTX", c.line, "20 END"};
    const SpacingResult r = spaceKeywords(lines);
    EXPECT_EQ(lines[0], "10  PRINT X") << c.what;
    EXPECT_EQ(lines[2], "20  END ") << c.what;
    if (c.spaced) {
      EXPECT_EQ(lines[1], c.line.substr(0, c.line.size() - 2) + " = B") << c.what;
      EXPECT_EQ(r.changedLines, (std::vector<int>{0, 1, 2})) << c.what;
      EXPECT_TRUE(r.overlongLines.empty()) << c.what;
    } else {
      EXPECT_EQ(lines[1], c.line) << c.what;
      EXPECT_EQ(r.changedLines, (std::vector<int>{0, 2})) << c.what;
      EXPECT_EQ(r.overlongLines, std::vector<int>{1}) << c.what;
    }
  }
}

TEST(KeywordSpacing, ReportsChangedLinesOnly) {
  std::vector<std::string> lines = {"10 A", "", "20 PRINTA", "30 B", "40 ENDX"};
  const SpacingResult r = spaceKeywords(lines);
  EXPECT_EQ(r.changedLines, (std::vector<int>{2, 4}));
  EXPECT_EQ(lines, (std::vector<std::string>{"10 A", "", "20  PRINT A", "30 B", "40  END X"}));
}

// A line is spaced exactly when spacing changes what the tokenizer makes of
// it, blanks aside.
TEST(KeywordSpacing, WhenSpacingIsNeeded) {
  struct Case {
    std::string line;
    bool needed;
  };
  const Case cases[] = {
      {"10 FORI=1TO10:PRINT I", true},
      {"10 PRINTX", true},
      {"10 PRINT X:PRINTY", true},
      {"20 A=1:PRINT A", true},  // A=1:PRINT is one word
      {"60 REM.Letzte Modifikation", true},
      {"100 DATA 1,2:REM X", true},
      {"70 IF L=1THEND=D+1", true},
      {"10 PRINT", false},
      {"10 PRINT X", false},
      {"10 print x", false},
      {"10 FOR I = 1 TO 10", false},
      {"10 PRINT \"A+B TO C\";X", false},
      {"10 REM X=1:PRINTY", false},
      {"30 DATA Sonnenuntergang,Toronto", false},
      {"40 DATA \"A:B\",C", false},
      {"250 CIRCLE 1,2", false},
      {"TO", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(needsKeywordSpacing(MarkedText{c.line}), c.needed) << "[" << c.line << "]";
}

// Auto spaces every line when some line needs it, and leaves a listing whose
// keywords stand apart as written; always spaces every line, never none.
TEST(KeywordSpacing, SpacingModes) {
  const std::vector<std::string> apart = {"10 FOR I = 1 TO 10", "", "30 NEXT I"};
  const std::vector<std::string> runTogether = {"10 FOR I = 1 TO 10", "20 PRINTI", "", "30 NEXT I"};
  const std::vector<std::string> spaced = {"10  FOR  I  =  1  TO  10", "20  PRINT I", "", "30  NEXT  I"};
  struct Case {
    const std::vector<std::string>& listing;
    SpacingMode mode;
    std::vector<std::string> lines;
    std::vector<int> changed;
  };
  const Case cases[] = {
      {apart, SpacingMode::Auto, apart, {}},
      {runTogether, SpacingMode::Auto, spaced, {0, 1, 3}},
      {apart, SpacingMode::Always, {spaced[0], "", spaced[3]}, {0, 2}},
      {runTogether, SpacingMode::Never, runTogether, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = c.listing;
    const SpacingResult r = spaceListing(lines, c.mode);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(r.changedLines, c.changed);
  }
}

}  // namespace
}  // namespace korvatex
