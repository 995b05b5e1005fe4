#include "convert/keyword_spacing.h"

#include <gtest/gtest.h>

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

TEST(KeywordSpacing, RemarkBoundary) {
  expectSpaced({
      {"160 A=1:REM X=2", "160 A = 1: REM  X=2"},
      {"170 A=B=C=D=E REM X", "170 A = B = C = D = E  REM  X"},  // the boundary moves with the insertions
      {"15 REMARK TO", "15  REM ARK TO"},
      // The first " REM " counts also inside a string.
      {"20 PRINT\" REM \";A=1", "20  PRINT \" REM \";A=1"},
  });
}

// A keyword inside a longer one stays whole, the longer one is spaced.
TEST(KeywordSpacing, KeywordsInsideLongerOnes) {
  expectSpaced({
      {"10 INPUTA", "10  INPUT A"},
      {"200 RAND", "200 RAND"},
      {"10 FORA=1TO2", "10  FOR A = 1 TO 2"},
      {"10 RESTORE", "10  RESTORE "},
      {"10 COLOR1", "10  COLOR 1"},
      {"10 A=POINT(1,2)", "10 A =  POINT (1,2)"},
      {"10 GOTO5", "10  GOTO 5"},
      {"190 VPOKE1,2:POKE3,4", "190 VPOKE1,2: POKE 3,4"},
      {"10 INKEYA$", "10  INKEY A$"},
      {"10 RESET(1,2)", "10  RESET (1,2)"},
      {"10 TRON", "10  TRON "},
      // STOP, AUTO and CONT stay whole too; S TO P would break the program.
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

TEST(KeywordSpacing, WhenSpacingIsNeeded) {
  struct Case {
    std::vector<std::string> lines;
    bool needed;
  };
  const Case cases[] = {
      {{"10 PRINTX"}, true},
      {{"10 PRINT"}, true},  // the line's end counts as no blank
      {{"PRINT"}, true},
      {{"10 PRINT X"}, false},
      {{"10 print x"}, false},
      {{"10 PRINT X:PRINTY"}, false},  // only the first PRINT of a line counts
      {{"10 A", ""}, false},
      {{"10 A", "", "20 PRINT X", "30 PRINTY"}, true},
      {{}, false},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& l : c.lines) shown += "[" + l + "]";
    EXPECT_EQ(needsKeywordSpacing(c.lines), c.needed) << shown;
  }
}

}  // namespace
}  // namespace korvatex
