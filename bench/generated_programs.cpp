#include "bench/generated_programs.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "convert/token_converter.h"
#include "image/byte_reader.h"
#include "image/detect_kind.h"
#include "keywords/gs_keyword_table.h"
#include "views/keyword_spacing.h"

namespace korvatex::bench {
namespace {

// Statements in the style of the GS-Basic programs on the tapes: LOCATE,
// SET, SOUND, INKEY, CALL*, DOKE and DEEK, strings, remarks and data. The
// variables have one letter, so no keyword hides in a name.
constexpr std::array<std::string_view, 12> kGsStatements = {
    "CLS:MODE 1:PRINT\"PUNKTE:\";P",
    "FOR I=1 TO 40:SET(I,10):NEXT I",
    "LOCATE(5,10):PRINT\"SPIELER \";N;\" AM ZUG\"",
    "INKEY X$:IF X$=\"\" THEN GOTO 1030",
    "A=DEEK(6200):DOKE 6202,A+1:CALL*1800",
    "SOUND 3,200:PAUSE 10:RESET(X,Y)",
    "IF A>5 AND B<3 THEN PRINT INT(RND(1)*6)+1",
    "B$=MID$(A$,I,1)+CHR$(65+I):Y=LEN(B$)",
    "GOSUB 2000:RETURN",
    "REM *** UNTERPROGRAMM ZEICHNEN ***",
    "DATA 12,34,56,78,90,11,22,33",
    "POKE 6300,PEEK(6301) OR 4:X=X+1:IF X>63 THEN X=0",
};

// The same kinds of statements in Spectrum BASIC. They name variables where
// the GS lines have numbers: zmakebas stores every number with a hidden
// 5-byte form, and a program of the GS listing's line count would not fit
// the 48K that zmakebas takes.
constexpr std::array<std::string_view, 12> kSpectrumStatements = {
    "CLS: BORDER b: PRINT \"PUNKTE:\";p",
    "FOR i=a TO b: PLOT i,y: NEXT i",
    "PRINT AT y,x;\"SPIELER \";n;\" AM ZUG\"",
    "LET x$=INKEY$: IF x$=\"\" THEN GO TO z",
    "LET a=PEEK m: POKE m,a+b: RANDOMIZE USR u",
    "BEEP d,h: PAUSE w: PLOT OVER 1;x,y",
    "IF a>b AND b<c THEN PRINT INT (RND*s)+a",
    "LET b$=a$(i TO i)+CHR$ (c+i): LET y=LEN b$",
    "GO SUB s: RETURN",
    "REM *** UNTERPROGRAMM ZEICHNEN ***",
    "DATA \"ANNA\",\"BERT\",\"CARL\",\"DORA\",\"EMIL\"",
    "POKE m,PEEK m OR c: LET x=x+a: IF x>w THEN LET x=b",
};

// Line numbers 10, 15, 20, ...: the Spectrum takes numbers up to 9999.
constexpr unsigned kFirstLineNumber = 10;
constexpr unsigned kLineNumberStep = 5;

unsigned lineNumberOf(std::size_t index) {
  return kFirstLineNumber + kLineNumberStep * static_cast<unsigned>(index);
}

std::string gsLine(std::size_t index) {
  return std::to_string(lineNumberOf(index)) + " " + std::string(kGsStatements[index % kGsStatements.size()]);
}

// Tokenises one statement text as the machine's editor would: the longest
// keyword at each position becomes its token; strings, and everything behind
// REM or DATA, stay as typed.
std::vector<std::uint8_t> crunch(std::string_view text) {
  std::vector<std::uint8_t> body;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      const std::size_t close = std::min(text.find('"', i + 1), text.size() - 1);
      body.insert(body.end(), text.begin() + static_cast<std::ptrdiff_t>(i),
                  text.begin() + static_cast<std::ptrdiff_t>(close + 1));
      i = close + 1;
      continue;
    }
    std::size_t bestLength = 0;
    std::size_t bestIndex = 0;
    for (std::size_t k = 0; k < std::size(GsKeywordTable); ++k) {
      const std::string_view keyword = GsKeywordTable[k];
      if (keyword.size() > bestLength && text.substr(i, keyword.size()) == keyword) {
        bestLength = keyword.size();
        bestIndex = k;
      }
    }
    if (bestLength == 0) {
      body.push_back(static_cast<std::uint8_t>(text[i++]));
      continue;
    }
    body.push_back(static_cast<std::uint8_t>(0x80 + bestIndex));
    i += bestLength;
    const std::string_view keyword = GsKeywordTable[bestIndex];
    if (keyword == "REM" || keyword == "DATA") {
      body.insert(body.end(), text.begin() + static_cast<std::ptrdiff_t>(i), text.end());
      break;
    }
  }
  return body;
}

// The crunched body of each statement, made once.
const std::vector<std::uint8_t>& crunchedStatement(std::size_t index) {
  static const auto bodies = [] {
    std::array<std::vector<std::uint8_t>, kGsStatements.size()> all;
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = crunch(kGsStatements[i]);
    return all;
  }();
  return bodies[index % bodies.size()];
}

void putLe(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Tape header, records 0..recordCount-1 linked for 0x60F7, end marker.
std::vector<std::uint8_t> gsProgram(std::size_t recordCount) {
  constexpr std::size_t kHeader = tape_header::kSize;
  std::vector<std::uint8_t> image(kHeader, 0x20);
  putLe(image, 0, kGsProgramAddress);
  putLe(image, 4, 0);
  constexpr std::string_view kMachine = "AC1   ";
  std::copy(kMachine.begin(), kMachine.end(), image.begin() + 6);
  image[tape_header::kTypeOffset] = tape_header::kTypeBasic;
  for (std::size_t i = 0; i < 3; ++i) image[tape_header::kMarkerOffset + i] = tape_header::kMarkerByte;
  constexpr std::string_view kName = "BENCH";
  std::copy(kName.begin(), kName.end(), image.begin() + 16);

  for (std::size_t n = 0; n < recordCount; ++n) {
    const std::size_t at = image.size();
    const std::vector<std::uint8_t>& body = crunchedStatement(n);
    image.resize(at + kRecordHeaderSize);
    putLe(image, at + 2, lineNumberOf(n));
    image.insert(image.end(), body.begin(), body.end());
    image.push_back(0);
    putLe(image, at, static_cast<std::uint32_t>(kGsProgramAddress + image.size() - kHeader));
  }
  image.push_back(0);
  image.push_back(0);
  putLe(image, 2, static_cast<std::uint32_t>(kGsProgramAddress + image.size() - kHeader));
  return image;
}

bool convertsWhole(const std::vector<std::uint8_t>& file) {
  SourceImage source;
  std::copy(file.begin(), file.end(), source.bytes.begin());
  source.size = static_cast<std::uint32_t>(file.size());
  source.fileLoaded = true;
  const Detection detection = detectSourceKind(source);
  if (detection.sourceKind != SourceKind::GsTokenized) return false;
  OutputImage output;
  return convertTokens(source, detection, output).ok();
}

}  // namespace

std::string gsListingText(std::size_t maxBytes, bool spaced, std::size_t maxLines) {
  std::string text;
  for (std::size_t index = 0; index < maxLines; ++index) {
    std::vector<std::string> line{gsLine(index)};
    if (spaced) spaceKeywords(line);
    if (text.size() + line[0].size() + 2 > maxBytes) break;
    text += line[0];
    text += "\r\n";
  }
  return text;
}

std::vector<std::uint8_t> gsTokenizedImage(std::size_t fileBytes) {
  // The links are 16-bit addresses: the program ends below 0x10000.
  const std::size_t programLimit =
      std::min<std::size_t>(fileBytes - tape_header::kSize, 0x10000 - kGsProgramAddress);
  std::size_t records = 0;
  std::size_t programBytes = 2;  // the end marker
  for (;; ++records) {
    const std::size_t next = kRecordHeaderSize + crunchedStatement(records).size() + 1;
    if (programBytes + next > programLimit) break;
    programBytes += next;
  }
  // The converted program must fit below 0x10000 at 0x6300 as well.
  while (records > 0 && !convertsWhole(gsProgram(records))) --records;
  std::vector<std::uint8_t> image = gsProgram(records);
  if (records == 0 || image.size() > fileBytes) throw std::runtime_error("no GS-Basic image fits");
  image.resize(fileBytes, 0);
  return image;
}

std::string spectrumListingText(std::size_t lineCount, std::size_t totalBytes) {
  std::vector<std::string> lines;
  std::size_t size = 0;
  for (std::size_t i = 0; i < lineCount; ++i) {
    lines.push_back(std::to_string(lineNumberOf(i)) + " " +
                    std::string(kSpectrumStatements[i % kSpectrumStatements.size()]));
    size += lines.back().size() + 1;
  }
  if (size > totalBytes || lineCount == 0) throw std::runtime_error("the Spectrum listing does not fit");
  // Spread the missing bytes evenly as trailing blanks.
  const std::size_t missing = totalBytes - size;
  std::string text;
  text.reserve(totalBytes);
  for (std::size_t i = 0; i < lineCount; ++i) {
    text += lines[i];
    text.append(missing / lineCount + (i < missing % lineCount ? 1 : 0), ' ');
    text += '\n';
  }
  return text;
}

std::vector<std::uint8_t> ac1EscapedLinesImage(std::size_t bodyBytes, std::size_t programBytes) {
  std::vector<std::uint8_t> image;
  for (std::size_t n = 0; image.size() + kRecordHeaderSize + bodyBytes + 1 + 2 <= programBytes; ++n) {
    const std::size_t at = image.size();
    image.resize(at + kRecordHeaderSize);
    putLe(image, at + 2, lineNumberOf(n));
    for (std::size_t i = 0; i < bodyBytes; ++i) image.push_back(i % 2 == 0 ? 'A' : '=');
    image.push_back(0);
    putLe(image, at, static_cast<std::uint32_t>(kAc1ProgramAddress + image.size()));
  }
  image.push_back(0);
  image.push_back(0);
  return image;
}

std::size_t countLines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace korvatex::bench
