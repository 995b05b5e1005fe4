#include "views/hex_dump.h"
