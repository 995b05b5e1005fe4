#include "window/std_file_system.h"
