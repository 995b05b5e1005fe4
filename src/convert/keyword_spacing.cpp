#include "convert/keyword_spacing.h"
