#include "convert/token_converter.h"
