#include "output/headersave.h"

#include <algorithm>
#include <string>

#include "image/byte_reader.h"
#include "image/tape_header.h"
#include "text/listing_text.h"
#include "text/messages.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

constexpr std::uint8_t kBlank = ' ';
constexpr std::uint8_t kUnknown = '_';
// BASIC programs are not started by the loader: every one the AC1 saves
// carries start address 0.
constexpr std::uint16_t kBasicStartAddress = 0x0000;

// The AC1's upper case: a-z and the lower-case umlauts { | } become A-Z and
// [ \ ]; sharp s (~) has no upper-case letter.
std::uint8_t toAc1Upper(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 'A');
  if (c >= '{' && c <= '}') return static_cast<std::uint8_t>(c - '{' + '[');
  return c;
}

// The AC1 code for the UTF-8 character of n bytes at text[i]: printable
// ASCII as itself, a German letter as its code; none for any other.
std::optional<std::uint8_t> ac1CodeOf(std::string_view text, std::size_t i, std::size_t n) {
  const auto c = static_cast<std::uint8_t>(text[i]);
  if (n == 1) return c >= 0x20 && c < 0x7F ? std::optional<std::uint8_t>(c) : std::nullopt;
  for (const GermanLetter& letter : kGermanLetters)
    if (letter.utf8 == text.substr(i, n)) return letter.code;
  return std::nullopt;
}

// "\xHH" for a byte that is shown as no character.
std::string escapedByte(std::uint8_t b) { return "\\x" + toHex(b, 2); }

// Walks text character by character: each valid UTF-8 character once, each
// byte that begins none on its own; visit(code, shown) receives the
// character's AC1 code or none, and the character as it is shown to the
// user. Returns the number of characters.
template <typename Visit>
std::size_t forEachAc1Character(std::string_view text, Visit visit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const std::size_t n = utf8SequenceLength(text, i);
    const auto first = static_cast<std::uint8_t>(text[i]);
    const bool control = n == 1 && (first < 0x20 || first == 0x7F);
    visit(n == 0 ? std::nullopt : ac1CodeOf(text, i, n),
          n == 0 || control ? escapedByte(first) : std::string(text.substr(i, n)));
    i += n == 0 ? 1 : n;
  }
  return count;
}

TapeName blankName() {
  TapeName name;
  name.fill(kBlank);
  return name;
}

}  // namespace

MadeTapeName tapeNameFromPath(std::string_view path) {
  MadeTapeName made{blankName(), false, {}};
  std::size_t out = 0;
  const std::size_t count = forEachAc1Character(
      withoutLastExtension(fileNameOfPath(path)),
      [&](std::optional<std::uint8_t> code, const std::string& shown) {
        if (out >= made.name.size()) return;
        made.name[out++] = code ? toAc1Upper(*code) : kUnknown;
        if (!code && std::find(made.replaced.begin(), made.replaced.end(), shown) == made.replaced.end())
          made.replaced.push_back(shown);
      });
  made.shortened = count > made.name.size();
  return made;
}

std::optional<TapeName> tapeNameFromText(std::string_view text, TapeNameFault& fault) {
  TapeName name = blankName();
  std::size_t out = 0;
  bool representable = true;
  bool blank = true;
  const std::size_t count =
      forEachAc1Character(text, [&](std::optional<std::uint8_t> code, const std::string&) {
        representable = representable && code;
        blank = blank && code == kBlank;
        if (code && out < name.size()) name[out++] = *code;
      });
  fault = count == 0 || blank   ? TapeNameFault::Empty
          : count > name.size() ? TapeNameFault::TooLong
          : !representable      ? TapeNameFault::NotOnTheAc1
                                : TapeNameFault::None;
  if (fault != TapeNameFault::None) return std::nullopt;
  return name;
}

MadeTapeName headersaveName(const SourceImage& source, const Detection& detection,
                            std::string_view inputPath) {
  if (detection.hasTapeHeader) {
    if (const std::optional<TapeHeaderFields> header = readTapeHeader(source)) {
      const bool blank = std::all_of(header->name.begin(), header->name.end(),
                                     [](std::uint8_t b) { return b == kBlank || b == 0; });
      if (!blank) return {header->name, false, {}};
    }
  }
  return tapeNameFromPath(inputPath);
}

std::string tapeNameText(const TapeName& name) {
  std::size_t end = name.size();
  while (end > 0 && (name[end - 1] == kBlank || name[end - 1] == 0)) --end;
  std::string text;
  for (std::size_t i = 0; i < end; ++i) {
    const std::uint8_t c = name[i];
    if (const GermanLetter* letter = germanLetterOf(c))
      text += letter->utf8;
    else if (c >= 0x20 && c < 0x7F)
      text += static_cast<char>(c);
    else
      text += escapedByte(c);
  }
  return text;
}

std::vector<std::string> tapeNameNotices(const MadeTapeName& made) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) of the
  // temporaries that "\"" + text would make.
  std::string name(1, '"');
  name += tapeNameText(made.name);
  name += '"';
  std::vector<std::string> notices;
  if (made.shortened) {
    std::string notice = text::kTapeNameShortened;
    notice += ' ';
    notice += name;
    notices.push_back(std::move(notice));
  }
  if (!made.replaced.empty()) {
    std::string notice = text::kTapeNameReplaced;
    for (const std::string& c : made.replaced) {
      notice += ' ';
      notice += c;
    }
    notice += " (";
    notice += text::kHeaderName;
    notice += ' ';
    notice += name;
    notice += ')';
    notices.push_back(std::move(notice));
  }
  return notices;
}

std::vector<std::uint8_t> headersaveFile(const OutputImage& output, const TapeName& name) {
  using namespace tape_header;
  const std::size_t count = std::min<std::size_t>(output.byteCount, output.bytes.size());
  const std::size_t dataSize = (count + kSize - 1) / kSize * kSize;
  std::vector<std::uint8_t> file(kSize + dataSize, 0);

  writeTapeHeader({kAc1ProgramAddress, static_cast<std::uint16_t>(kAc1ProgramAddress + count - 1),
                   kBasicStartAddress, kHeadersaveMachine, kTypeBasic, name},
                  file);
  std::copy_n(output.bytes.begin(), count, file.begin() + kSize);
  return file;
}

const char* tapeNameFaultText(TapeNameFault fault) {
  switch (fault) {
    case TapeNameFault::None:
      break;
    case TapeNameFault::Empty:
      return text::kUsageNameEmpty;
    case TapeNameFault::TooLong:
      return text::kUsageNameTooLong;
    case TapeNameFault::NotOnTheAc1:
      return text::kUsageNameNotOnAc1;
  }
  return nullptr;
}

}  // namespace korvatex
