#include "image/detect_kind.h"
