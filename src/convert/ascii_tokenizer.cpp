#include "convert/ascii_tokenizer.h"
