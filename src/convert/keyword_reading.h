// Where each BASIC reads a keyword in a line typed into it: at a position of
// program code, the first keyword of its table, in table order and letter
// case aside, whose characters all stand there, none of them from an escape
// of listing text. GS-Basic tries its one table; AC1-BASIC 6 its keywords,
// then its functions. The readers (convert/gs_crunch.h,
// convert/ac1_tokenizer.h) and the listing writer (views/body_text.h) ask
// here, so what the writer leaves unescaped is what the reader reads.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "convert/marked_text.h"
#include "keywords/ac1_keyword_table.h"
#include "keywords/gs_keyword_table.h"
#include "keywords/keyword_index.h"
#include "text/listing_mark.h"

namespace korvatex {

// The keywords in the order a dialect's reader tries them: for GS-Basic
// index i is token 0x80 + i; for AC1-BASIC 6 see Ac1ScanOrder.
inline constexpr KeywordIndex kGsReadIndex{GsKeywordTable};
inline constexpr KeywordIndex kAc1ReadIndex{Ac1ScanOrder};

constexpr const KeywordIndex& readIndexOf(TextDialect dialect) {
  return dialect == TextDialect::Ac1 ? kAc1ReadIndex : kGsReadIndex;
}

// The index of the keyword that index's reader reads at pos of text, or -1.
int keywordReadAt(const KeywordIndex& index, const MarkedText& text, std::size_t pos);

}  // namespace korvatex
