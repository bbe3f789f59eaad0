#include "backends/sdl/PresentReport.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace tricklet {
namespace {

// The descriptor the environment names, or -1 when it names none that is open.
int namedDescriptor() {
    const char* text = std::getenv("TRICKLET_PRESENT_FD");
    if (!text || !*text) return -1;
    char* end = nullptr;
    errno = 0;
    const long fd = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || fd < 0 || fd > 1 << 20) return -1;
    return fcntl(static_cast<int>(fd), F_GETFD) == -1 ? -1 : static_cast<int>(fd);
}

}  // namespace

void PresentReport::firstPresent() {
    static bool reported = false;
    if (reported) return;
    reported = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int fd = namedDescriptor();
    if (fd < 0) return;
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%lld\n",
                                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    if (n > 0) (void)!write(fd, line, static_cast<size_t>(n));
    // The standard streams stay; a pipe of our own is closed, so no child inherits it.
    if (fd > 2) close(fd);
}

}  // namespace tricklet
