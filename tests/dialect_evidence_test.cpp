// Which dialect a listing's statements tell: only keywords where a statement
// begins count, never letters in strings, remarks or DATA items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/ac1_tokenizer.h"
#include "convert/ascii_tokenizer.h"
#include "convert/dialect_evidence.h"

namespace korvatex {
namespace {

std::string shown(const std::optional<StatementEvidence>& e) {
  return e ? std::string(e->keyword) + std::string(e->suffix) + "@" + std::to_string(e->lineNumber) : "-";
}

TEST(DialectEvidence, StatementsOfOneDialectOnly) {
  struct Row {
    const char* name;
    std::vector<std::string> lines;
    const char* ac1;
    const char* gs;
  } const rows[] = {
      {"an AC1 statement behind ':'", {"   140  FORI=1TOSG:CURSORU+10,R"}, "CURSOR@140", "-"},
      {"behind THEN, run together", {"10 IFA=1THENCURSOR1,1"}, "CURSOR@10", "-"},
      {"at the body's start, no blank", {"10TRACE1"}, "TRACE@10", "-"},
      {"the remark sign", {"10 PRINT:'KEY"}, "'@10", "-"},
      {"a GS statement", {"10 LOCATE(1,2):PRINT"}, "-", "LOCATE@10"},
      {"GS's INKEY statement", {"10 INKEY A$"}, "-", "INKEY@10"},
      {"TRON behind ':'", {"10 X=1:TRON"}, "-", "TRON@10"},
      {"AC1's INKEY$: evidence, and its INKEY no GS statement", {"   160  E$=INKEY$"}, "INKEY$@160", "-"},
      {"in a string", {"10 PRINT\"CURSOR\":PRINT\"LOCATE\""}, "-", "-"},
      {"in a remark", {"10 REM CURSOR:LOCATE"}, "-", "-"},
      {"in DATA items", {"10 DATA CURSOR,LOCATE"}, "-", "-"},
      {"behind DATA's ':'", {"10 DATA 1,\"A:B\":SWAP A,B"}, "SWAP@10", "-"},
      {"functions of one dialect are names", {"10 A=PI*ERR+FIX-MOD"}, "-", "-"},
      // As a real GS-Basic program holds it, where GS-Basic ignores it.
      {"ELSE behind a statement", {"  3151  IF M=6 THEN PRINT:M=1:PRINT \"    \"; ELSE M=M+1"}, "-", "-"},
      {"a token byte as it stands", {"10 \x9F 1:\xD3"}, "-", "-"},
      {"the first line of each",
       {"10 A=1", "20 SWAP A,B", "30 LOCATE(1,1)", "40 CURSOR 1,1", "50 TRON"},
       "SWAP@20",
       "LOCATE@30"},
      // What only one dialect can read: GS-Basic's CALL* and the names it
      // assigns to that AC1-BASIC 6 holds as keywords (b.filter's
      // PI=355/113), and an AC1-BASIC 6 variable LN. Found in either
      // reading, they count for the dialect that can read them.
      {"PI assigned to", {"     5  PI=355/113"}, "-", "PI=@5"},
      {"behind ':' and blanks", {"10 A=1: ERR = 2"}, "-", "ERR=@10"},
      {"a function GS-Basic lacks", {"10 LOG=1"}, "-", "LOG=@10"},
      {"TIME$ may be set in AC1-BASIC 6", {"10 TIME$=\"12\""}, "-", "-"},
      {"read, not assigned to", {"10 A=PI:FOR PI=1 TO 2"}, "-", "-"},
      {"CALL* with a hexadecimal address", {"   200  CALL*18F8"}, "-", "CALL*@200"},
      {"CALL with a decimal address", {"10 CALL 6400"}, "-", "-"},
      {"an AC1-BASIC 6 variable LN", {"10 LN=2"}, "LN=@10", "-"},
      {"in a string", {"10 PRINT\"PI=3\""}, "-", "-"},
  };
  for (const Row& row : rows) {
    const DialectEvidence e = findDialectEvidence(row.lines, {});
    EXPECT_EQ(shown(e.ac1Statement()), row.ac1) << row.name;
    EXPECT_EQ(shown(e.gsStatement()), row.gs) << row.name;
    const DialectEvidence read{readAc1Listing(row.lines, {}, EvidenceWanted::Yes).evidence,
                               readGsListing(row.lines, {}, EvidenceWanted::Yes).evidence};
    EXPECT_EQ(shown(read.ac1Statement()), row.ac1) << row.name;
    EXPECT_EQ(shown(read.gsStatement()), row.gs) << row.name;
  }
}

// Below statements: keywords of the other dialect assigned to, then
// functions of one dialect only written with their argument, then keywords
// of one dialect only anywhere; each tells the dialect where nothing above
// it does.
TEST(DialectEvidence, WeakerEvidenceWhereNothingAboveTells) {
  struct Row {
    const char* name;
    std::vector<std::string> lines;
    const char* ac1Function;
    const char* gsFunction;
    EvidenceVerdict verdict;
  } const rows[] = {
      {"LOG( of a converted LN(", {"10 PRINT LOG(X)"}, "LOG@10", "-", EvidenceVerdict::Ac1},
      {"blanks before the argument", {"10 A=HEX$ (B)"}, "HEX$@10", "-", EvidenceVerdict::Ac1},
      {"LN( of GS-Basic", {"10 A=LN(2)"}, "-", "LN@10", EvidenceVerdict::Gs},
      {"without an argument: a name", {"10 A=LOG+1"}, "-", "-", EvidenceVerdict::Neither},
      {"the four named as variables",
       {"10 A=PI(1)+ERR(2)+FIX(3)+MOD(4)"},
       "-",
       "-",
       EvidenceVerdict::Neither},
      {"in a string", {"10 PRINT\"LOG(1)\""}, "-", "-", EvidenceVerdict::Neither},
      {"functions of both", {"10 A=LOG(2)", "20 B=LN(3)"}, "LOG@10", "LN@20", EvidenceVerdict::Neither},
      {"a GS statement wins", {"10 A=LOG(2)", "20 LOCATE 1,1"}, "LOG@10", "-", EvidenceVerdict::Gs},
      {"an AC1 statement wins", {"10 A=LN(2)", "20 CURSOR 1,1"}, "-", "LN@10", EvidenceVerdict::Ac1},
      {"statements of both", {"10 CURSOR 1,1:A=LN(2)", "20 TRON"}, "-", "LN@10", EvidenceVerdict::Both},
      {"a GS variable PI wins over LOG(", {"10 PI=3:A=LOG(2)"}, "LOG@10", "-", EvidenceVerdict::Gs},
      {"an AC1 statement wins over PI=", {"10 PI=3", "20 CURSOR 1,1"}, "-", "-", EvidenceVerdict::Ac1},
      // The weakest: a keyword of one dialect only anywhere in code.
      {"an AC1 statement inside letters", {"10 A=QBSAVE"}, "-", "-", EvidenceVerdict::Ac1},
      {"a GS statement inside letters", {"10 A=BNULL"}, "-", "-", EvidenceVerdict::Gs},
      {"ELSE behind a statement tells nothing",
       {"10 IF A THEN B=1 ELSE C=2"},
       "-",
       "-",
       EvidenceVerdict::Neither},
      {"CLOAD's LOAD is no AC1 keyword", {"10 A=1:CLOAD\"X\""}, "-", "-", EvidenceVerdict::Gs},
      {"LNULL's NULL is no GS keyword", {"10 A=1:LNULL 2"}, "-", "-", EvidenceVerdict::Ac1},
      {"a function wins over a keyword anywhere", {"10 A=LOG(2)+BNULL"}, "LOG@10", "-", EvidenceVerdict::Ac1},
  };
  for (const Row& row : rows) {
    const DialectEvidence e = findDialectEvidence(row.lines, {});
    EXPECT_EQ(shown(e.ac1.function), row.ac1Function) << row.name;
    EXPECT_EQ(shown(e.gs.function), row.gsFunction) << row.name;
    EXPECT_EQ(e.verdict(), row.verdict) << row.name;
    const ListingReading ac1 = readAc1Listing(row.lines, {}, EvidenceWanted::Yes);
    const ListingReading gs = readGsListing(row.lines, {}, EvidenceWanted::Yes);
    EXPECT_EQ((DialectEvidence{ac1.evidence, gs.evidence}.verdict()), row.verdict) << row.name;
  }
}

// A byte that came from an escape is taken as it stands: no keyword.
TEST(DialectEvidence, AnEscapedLetterEndsNoKeyword) {
  const std::vector<std::string> lines = {"10 CURSOR 1,1"};
  std::vector<bool> marks(lines[0].size(), false);
  marks[3] = true;  // the C
  const std::vector<std::vector<bool>> literal = {marks};
  EXPECT_EQ(shown(findDialectEvidence(lines, literal).ac1.statement), "-");
}

// The tokenizers' readings find the evidence from their own bodies where
// these begin where the search reads a line, and have the other lines read
// for it: either way, what they find is what the search finds.
TEST(DialectEvidence, TheReadingsFindWhatTheSearchFinds) {
  const std::string longBody(300, 'A');
  struct Row {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::size_t> escaped;  // marked bytes of the first line
    const char* ac1;
    const char* gs;
  } const rows[] = {
      // GS-Basic skips the control byte in front of the number, the search
      // does not: LOCATE stands behind a byte and digits for it, and the
      // line has no number.
      {"a control byte in front of the number",
       {"\x01"
        "10 LOCATE 1,1:CURSOR 1,1"},
       {},
       "CURSOR@0",
       "-"},
      // The escaped digit is no part of the number for the tokenizers; the
      // search reads line 101, whose body begins with the statement.
      {"an escaped digit behind the number", {"10\x31 CURSOR 1,1:TRON"}, {2}, "CURSOR@101", "TRON@101"},
      {"an escaped blank in front of the number", {" \x20 10 TRACE 1"}, {1}, "TRACE@10", "-"},
      // Copied bytes are no tokens, however they read.
      {"token bytes in program code", {"10 \x9F 1:\xD3:\xFF\x80"}, {}, "-", "-"},
      {"an escaped token byte", {"10 \xCB:\xD5"}, {3, 5}, "-", "-"},
      // GS-Basic ends the line at a zero byte, the search reads on.
      {"behind a zero byte", {std::string("10 A=1\0:TRON", 13)}, {}, "-", "TRON@10"},
      {"behind a line without number",
       {"10 A=1", "PRINT", "30 CURSOR 1,1:TROFF"},
       {},
       "CURSOR@30",
       "TROFF@30"},
      {"a line too long for GS-Basic", {"10 LOCATE 1,1:" + longBody}, {}, "-", "LOCATE@10"},
      {"a record too long for AC1-BASIC 6", {"10 SWAP A,B:REM" + longBody}, {}, "SWAP@10", "-"},
      {"a number over the highest", {"70000 TRON:WHILE"}, {}, "WHILE@65536", "TRON@65536"},
      {"three blanks behind the number", {"10   LINE 1,2:NULL"}, {}, "LINE@10", "NULL@10"},
  };
  for (const Row& row : rows) {
    std::vector<std::vector<bool>> literal;
    if (!row.escaped.empty()) {
      literal.assign(row.lines.size(), {});
      for (std::size_t i = 0; i < row.lines.size(); ++i) literal[i].assign(row.lines[i].size(), false);
      for (std::size_t at : row.escaped) literal[0][at] = true;
    }
    const DialectEvidence searched = findDialectEvidence(row.lines, literal);
    EXPECT_EQ(shown(searched.ac1.statement), row.ac1) << row.name;
    EXPECT_EQ(shown(searched.gs.statement), row.gs) << row.name;
    EXPECT_EQ(shown(readAc1Listing(row.lines, literal, EvidenceWanted::Yes).evidence.statement), row.ac1)
        << row.name;
    EXPECT_EQ(shown(readGsListing(row.lines, literal, EvidenceWanted::Yes).evidence.statement), row.gs)
        << row.name;
  }
}

}  // namespace
}  // namespace korvatex
