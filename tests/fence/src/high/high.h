// Builds on the layer below: allowed.
#pragma once
#include "low/low.h"
#include "../low/low.h"
