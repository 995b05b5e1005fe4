/* The texts that the main dialog's template gives its controls, read by the
   resource script and by the program. Plain defines in ASCII, so that the
   resource compiler reads them too. */
#pragma once

#define KORVATEX_CAPTION_LOAD "Laden GSB"
#define KORVATEX_CAPTION_CONVERT "Konvertieren"
/* The switch button's first caption; the program sets the others. */
#define KORVATEX_CAPTION_SHOW_LISTING "Zeige Listing"
/* The hex dump's column header. */
#define KORVATEX_CAPTION_HEX_HEADER "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"
