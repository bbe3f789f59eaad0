#include "backends/headless/HeadlessClock.h"
