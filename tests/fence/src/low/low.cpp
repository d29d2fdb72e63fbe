// Reaches up by a climbing path, found beside this file.
#include "low/low.h"
#include "../high/high.h"
#include <vector>
