#include "views/listing_view.h"
