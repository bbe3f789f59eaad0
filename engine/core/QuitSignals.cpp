/*
 * The handler and the frame loop share two flags: `looping` lets a first signal wait, and
 * `received` holds it until poll() turns it into Application::quit().
 */
#include "engine/core/QuitSignals.h"

#include <signal.h>
#include <unistd.h>

#include "engine/core/Application.h"

namespace tricklet {

namespace {

volatile sig_atomic_t looping = 0;
volatile sig_atomic_t received = 0;

// Only async-signal-safe work here: a flag, or _exit.
void onSignal(int sig) {
    if (!looping || received) _exit(128 + sig);
    received = sig;
}

}  // namespace

void QuitSignals::install() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets many system calls resume after the handler returns instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

QuitSignals::Loop::Loop() {
    looping = 1;
}

QuitSignals::Loop::~Loop() {
    looping = 0;
}

bool QuitSignals::poll() {
    if (!received) return false;
    Application::quit();
    return true;
}

}  // namespace tricklet
