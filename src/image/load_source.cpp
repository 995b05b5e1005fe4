#include "image/load_source.h"
