#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/ac1_forms.h"
#include "convert/bounded_writer.h"
#include "keywords/keyword_index.h"
#include "keywords/keywords.h"

namespace korvatex {
namespace {

// The bytes written for a GS token that no statement rewrite takes: at the
// rows where one kind of row gives way to another, where GS and AC1 number
// a keyword apart, and at every keyword that AC1-BASIC has under another
// text. The keyword texts of all rows are checked when the program is
// built; here the bytes themselves.
TEST(TokenMap, WritesTheAc1Form) {
  struct Case {
    Token gs;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {0x80, {0x80}},        // END, the first token, the same in both
      {0x84, {0x86}},        // INPUT: AC1 has COLOR and BLOAD in front of it
      {0x89, {0xAE}},        // RUN
      {0x92, {0x94}},        // NULL -> KEY
      {0x9C, {0x94}},        // KEY -> KEY as well
      {0xA2, {0xAF}},        // CLOAD -> LOAD
      {0xA3, {0x9B}},        // CSAVE -> SAVE
      {0xB5, {0xE3}},        // <, the last token in front of the functions
      {0xB6, {0xFF, 0x80}},  // SGN, the first function
      {0xBF, {0xFF, 0x8C}},  // LN -> LOG
      {0xC6, {0xFF, 0xA9}},  // DEEK
      {0xCF, {0xFF, 0xA0}},  // MID$, the last function
      {0xD0, {0xC9}},        // SET, a single byte again
      {0xD3, {0xC6}},        // LOCATE -> CURSOR
      {0xD5, {0xFF, 0xA1}},  // INKEY -> INKEY$
      {0xD7, {0x9F, '1'}},   // TRON -> TRACE 1
      {0xD8, {0x9F, '0'}},   // TROFF -> TRACE 0
      {0xDC, {0xC8}},        // CIRCLE, the last GS token
  };
  for (const Case& c : cases) {
    std::uint8_t buffer[4] = {};
    BoundedWriter out(buffer);
    writePlainAc1Form(out, c.gs);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + out.size()), c.bytes)
        << "GS token 0x" << std::hex << int(c.gs);
  }
}

// The first-letter index holds every keyword, however many share a letter,
// and answers in table order.
TEST(KeywordIndex, EveryKeywordInTableOrder) {
  std::vector<std::string> texts;
  for (char c = 'A'; c <= 'Z'; ++c) texts.push_back(std::string("S") + c + "X");  // 26 with S
  texts.push_back("INPUT");
  texts.push_back("INP");
  texts.push_back("?");
  const std::vector<std::string_view> views(texts.begin(), texts.end());
  const KeywordIndex index(views);
  EXPECT_EQ(index.startingWith('s').size(), 26u);
  EXPECT_EQ(index.whole("szx"), 25);
  EXPECT_EQ(index.firstAt("INPUT#1"), 26);  // INPUT stands first in the table
  EXPECT_EQ(index.firstAt("inp(1)"), 27);
  EXPECT_EQ(index.whole("INPU"), -1);
  EXPECT_EQ(index.firstAt("?A"), 28);
  EXPECT_EQ(index.firstAt("\xC4"), -1);
  EXPECT_EQ(index.firstAt(""), -1);
}

TEST(KeywordTexts, EightCharacterEntriesAndTableEnds) {
  EXPECT_EQ(*gsKeywordText(0xD2), "RENUMBER");
  EXPECT_EQ(*ac1KeywordText(0xA1), "RANDOMIZ");
  EXPECT_EQ(*ac1KeywordText(0xA9), "PRECISIO");
  EXPECT_EQ(*ac1KeywordText(0xB8), "RENUMBER");
  EXPECT_EQ(*ac1KeywordText(0x9A), "FNRETURN");
  EXPECT_FALSE(gsKeywordText(0xDD));
  EXPECT_FALSE(ac1KeywordText(0xE4));
  EXPECT_FALSE(ac1FunctionText(0xAB));
  EXPECT_FALSE(gsKeywordText(0x7F));
  EXPECT_EQ(*ac1FunctionText(0xA1), "INKEY$");
  EXPECT_EQ(*ac1FunctionText(0x8C), "LOG");
}

}  // namespace
}  // namespace korvatex
