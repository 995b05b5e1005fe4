#include "output/save_output.h"
