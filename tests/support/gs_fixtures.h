// One small GS-Basic program, 10 PRINT "HI", as the image a user converts
// and as the AC1-BASIC image it becomes; and text files as bytes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "support/hex.h"

namespace korvatex::testing {

// GS-Basic image: 10 PRINT "HI"
inline const std::vector<std::uint8_t> kGsImage = {
    0x02, 0x61,                          // link 0x6102, the end marker
    0x0A, 0x00,                          // line 10
    0x9E, 0x20, 0x22, 0x48, 0x49, 0x22,  // PRINT, blank, "HI"
    0x00,                                // terminator
    0x00, 0x00,                          // end marker
};

// The same program converted: AC1 PRINT is 0x98, linked for 0x6300.
inline const std::vector<std::uint8_t> kConvertedGsImage = {
    0x0B, 0x63,                          // link 0x630B, the end marker
    0x0A, 0x00,                          // line 10
    0x98, 0x20, 0x22, 0x48, 0x49, 0x22,  // PRINT, blank, "HI"
    0x00,                                // terminator
    0x00, 0x00,                          // end marker
};

// The bytes of a text file holding text.
inline std::vector<std::uint8_t> textOf(std::string_view text) { return bytesOf(text); }

}  // namespace korvatex::testing
