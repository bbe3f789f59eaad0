#include "backends/desktop/XdgUrlOpener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Debug.h"

extern char** environ;

namespace tricklet {

namespace {
// Finished openers are collected so none lingers as a zombie; xdg-open itself returns
// quickly after handing the address on.
void reapFinished() {
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}
}  // namespace

bool XdgUrlOpener::openURL(const std::string& url) {
    reapFinished();
    if (!isAllowed(url)) {
        Debug::log("UrlOpener: refused \"" + url + "\"");
        return false;
    }
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Debug::log(std::string("UrlOpener: could not start xdg-open: ") + std::strerror(rc));
        return false;
    }
    Debug::log("UrlOpener: opening " + url);
    return true;
}

}  // namespace tricklet
