#pragma once

namespace tricklet {

// Tells whoever started the program when its window first showed a picture. When the
// environment names an open file descriptor in TRICKLET_PRESENT_FD (the start-up benchmark
// passes the write end of a pipe), the first call writes one line to it, the moment as
// CLOCK_MONOTONIC nanoseconds, and closes it; the benchmark sets that against the moment it
// started the program. Without the variable, or after the first call, it does nothing.
class PresentReport {
  public:
    static void firstPresent();
};

}  // namespace tricklet
