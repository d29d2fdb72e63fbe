// Reaches up by a root's spelling; compiles where only higher layers include it.
#pragma once
#include "high/high.h"
