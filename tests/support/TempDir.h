#pragma once
// The temporary directory moved to the host, which gives throwaway runs (content-check,
// benchmarks) a fresh store too.
#include "app/host/TempDir.h"
