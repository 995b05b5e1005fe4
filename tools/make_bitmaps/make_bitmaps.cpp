// Writes a Windows BMP file from a picture description: a square character
// grid and a legend that gives each character its colour. The button
// pictures of the main dialog are drawn this way, so they can be read and
// changed as text and are rebuilt the same at every build.
//
// Description format (one item a line, '#' starts a comment line):
//   bits 4 | bits 24                 colour depth of the file
//   colour <char> <RRGGBB> [name]    one legend entry; at most 16 for 4 bits
//   grid                             then exactly 32 rows of 32 characters
//
// Usage: make_bitmaps <description.txt> <picture.bmp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 32;

struct Rgb {
  std::uint8_t r, g, b;
};

struct Picture {
  int bits = 0;
  std::vector<std::pair<char, Rgb>> legend;  // in the order written: the palette order
  std::vector<std::string> rows;
};

bool fail(const std::string& where, const std::string& what) {
  std::cerr << where << ": " << what << "\n";
  return false;
}

bool parseColour(const std::string& hex, Rgb& out) {
  if (hex.size() != 6) return false;
  unsigned value = 0;
  for (char c : hex) {
    value <<= 4;
    if (c >= '0' && c <= '9')
      value |= static_cast<unsigned>(c - '0');
    else if (c >= 'A' && c <= 'F')
      value |= static_cast<unsigned>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f')
      value |= static_cast<unsigned>(c - 'a' + 10);
    else
      return false;
  }
  out = {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
         static_cast<std::uint8_t>(value)};
  return true;
}

bool readPicture(const std::string& path, Picture& picture) {
  std::ifstream in(path);
  if (!in) return fail(path, "cannot be read");
  std::string line;
  int number = 0;
  bool inGrid = false;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = path + ":" + std::to_string(number);
    if (inGrid) {
      if (static_cast<int>(line.size()) != kSide) return fail(where, "a grid row needs 32 characters");
      for (char c : line) {
        bool known = false;
        for (const auto& entry : picture.legend) known = known || entry.first == c;
        if (!known) return fail(where, std::string("character '") + c + "' is not in the legend");
      }
      picture.rows.push_back(line);
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    if (keyword == "bits") {
      words >> picture.bits;
      if (picture.bits != 4 && picture.bits != 24) return fail(where, "bits must be 4 or 24");
    } else if (keyword == "colour") {
      std::string symbol, hex;
      words >> symbol >> hex;
      Rgb rgb{};
      if (symbol.size() != 1 || !parseColour(hex, rgb)) return fail(where, "colour <char> <RRGGBB>");
      picture.legend.emplace_back(symbol[0], rgb);
    } else if (keyword == "grid") {
      inGrid = true;
    } else {
      return fail(where, "unknown keyword " + keyword);
    }
  }
  if (picture.bits == 0) return fail(path, "no bits line");
  if (picture.bits == 4 && picture.legend.size() > 16) return fail(path, "more than 16 colours for 4 bits");
  if (static_cast<int>(picture.rows.size()) != kSide) return fail(path, "the grid needs 32 rows");
  return true;
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

std::vector<std::uint8_t> encodeBmp(const Picture& picture) {
  std::map<char, std::size_t> index;
  for (std::size_t i = 0; i < picture.legend.size(); ++i) index[picture.legend[i].first] = i;

  const std::uint32_t paletteEntries = picture.bits == 4 ? 16 : 0;
  const std::uint32_t rowBytes = ((kSide * static_cast<std::uint32_t>(picture.bits) + 31) / 32) * 4;
  const std::uint32_t pixelBytes = rowBytes * kSide;
  const std::uint32_t pixelOffset = 14 + 40 + paletteEntries * 4;

  std::vector<std::uint8_t> out;
  // BITMAPFILEHEADER
  out.push_back('B');
  out.push_back('M');
  put32(out, pixelOffset + pixelBytes);
  put32(out, 0);
  put32(out, pixelOffset);
  // BITMAPINFOHEADER
  put32(out, 40);
  put32(out, kSide);
  put32(out, kSide);  // positive: rows bottom-up
  put16(out, 1);
  put16(out, static_cast<std::uint32_t>(picture.bits));
  put32(out, 0);  // BI_RGB
  put32(out, pixelBytes);
  put32(out, 2835);  // 72 dpi
  put32(out, 2835);
  put32(out, paletteEntries);
  put32(out, 0);
  // Palette: the legend's colours, the rest black.
  for (std::uint32_t i = 0; i < paletteEntries; ++i) {
    const Rgb c = i < picture.legend.size() ? picture.legend[i].second : Rgb{0, 0, 0};
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  for (int y = kSide - 1; y >= 0; --y) {
    const std::string& row = picture.rows[static_cast<std::size_t>(y)];
    std::vector<std::uint8_t> bytes;
    if (picture.bits == 4) {
      for (int x = 0; x < kSide; x += 2)
        bytes.push_back(static_cast<std::uint8_t>(index[row[static_cast<std::size_t>(x)]] << 4 |
                                                  index[row[static_cast<std::size_t>(x) + 1]]));
    } else {
      for (char c : row) {
        const Rgb rgb = picture.legend[index[c]].second;
        bytes.push_back(rgb.b);
        bytes.push_back(rgb.g);
        bytes.push_back(rgb.r);
      }
    }
    bytes.resize(rowBytes, 0);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_bitmaps <description.txt> <picture.bmp>\n";
    return 2;
  }
  Picture picture;
  if (!readPicture(argv[1], picture)) return 1;
  const std::vector<std::uint8_t> bmp = encodeBmp(picture);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
  if (!out.flush()) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
