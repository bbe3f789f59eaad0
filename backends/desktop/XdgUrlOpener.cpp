#include "backends/desktop/XdgUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Debug.h"

extern char** environ;

namespace tricklet {

namespace {
// Collects exactly the opener we started, as soon as it ends, so none lingers as a zombie
// and no other child of the process (a sound decoder, a test's own helper) is taken from
// whoever waits for it. xdg-open returns quickly after handing the address on.
void reapWhenDone(pid_t pid) {
    std::thread([pid] {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}
}  // namespace

bool XdgUrlOpener::openURL(const std::string& url) {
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
    reapWhenDone(pid);
    Debug::log("UrlOpener: opening " + url);
    return true;
}

}  // namespace tricklet
