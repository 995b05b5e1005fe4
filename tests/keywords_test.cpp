#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keywords/ac1_keyword_table.h"
#include "keywords/gs_keyword_table.h"
#include "keywords/gs_to_ac1_token_map.h"
#include "keywords/keyword_index.h"
#include "keywords/keywords.h"

namespace korvatex {
namespace {

// The GS keywords that AC1-BASIC lacks under their own text, and what the
// map makes of each. Every other keyword follows the same-text rule below.
struct MapException {
  Token gs;
  std::uint8_t expected;
};
constexpr MapException kMapExceptions[] = {
    {0x92, 0x94},           // NULL -> KEY
    {0xA2, 0xAF},           // CLOAD -> LOAD
    {0xA3, 0x9B},           // CSAVE -> SAVE
    {0xBF, 0x8C},           // LN -> LOG (a function)
    {0xD3, 0xC6},           // LOCATE -> CURSOR
    {0xD5, kSpecialInkey},  // INKEY -> A$=INKEY$
    {0xD7, kSpecialTron},   // TRON -> TRACE 1
    {0xD8, kSpecialTroff},  // TROFF -> TRACE 0
};

TEST(TokenMap, Exceptions) {
  for (const MapException& c : kMapExceptions)
    EXPECT_EQ(mapGsToken(c.gs), c.expected) << std::hex << int(c.gs);
}

// Each GS keyword maps to the AC1 entry of the same text, but for the
// exceptions above.
TEST(TokenMap, FollowsSameTextRule) {
  for (Token t = 0x80; t <= 0xDC; ++t) {
    const std::uint8_t mapped = mapGsToken(t);
    const std::string_view gs = *gsKeywordText(t);
    if (std::any_of(std::begin(kMapExceptions), std::end(kMapExceptions),
                    [t](const MapException& e) { return e.gs == t; }))
      continue;
    const std::optional<std::string_view> ac1 =
        needsFunctionPrefix(t) ? ac1FunctionText(mapped) : ac1KeywordText(mapped);
    ASSERT_TRUE(ac1.has_value()) << gs;
    EXPECT_EQ(*ac1, gs) << "GS token 0x" << std::hex << int(t);
  }
}

TEST(TokenMap, Ac1Forms) {
  struct Case {
    Token gs;
    Ac1Form form;
  };
  const Case cases[] = {
      {0xB6, {{0xFF, 0x80}, 2}},  // SGN
      {0xBF, {{0xFF, 0x8C}, 2}},  // LN -> LOG
      {0xC6, {{0xFF, 0xA9}, 2}},  // DEEK
      {0xB5, {{0xE3, 0}, 1}},     // <
      {0xD0, {{0xC9, 0}, 1}},     // SET
  };
  for (const Case& c : cases) {
    const Ac1Form f = ac1FormOf(c.gs);
    ASSERT_EQ(f.length, c.form.length);
    for (int i = 0; i < f.length; ++i) EXPECT_EQ(f.bytes[i], c.form.bytes[i]);
  }
  EXPECT_EQ(*ac1FunctionText(0x8C), "LOG");
}

// The GS tokens written behind the function prefix are exactly the keywords
// that AC1-BASIC has among its functions (LN under its AC1 name LOG): no GS
// function becomes a statement token, no statement a function.
TEST(NeedsFunctionPrefix, ExactlyTheKeywordsThatAreAc1Functions) {
  for (Token t = kFirstToken; t <= kLastGsToken; ++t) {
    const std::string_view text = t == 0xBF ? std::string_view("LOG") : *gsKeywordText(t);
    const bool ac1Function = std::find(std::begin(Ac1FunctionTable), std::end(Ac1FunctionTable), text) !=
                             std::end(Ac1FunctionTable);
    EXPECT_EQ(needsFunctionPrefix(t), ac1Function) << text << ", GS token 0x" << std::hex << int(t);
  }
  EXPECT_FALSE(needsFunctionPrefix(kLastGsToken + 1));
  EXPECT_FALSE(needsFunctionPrefix(kFirstToken - 1));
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
}

}  // namespace
}  // namespace korvatex
