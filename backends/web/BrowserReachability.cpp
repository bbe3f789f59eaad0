/*
 * Combines the forced-offline switch with the browser's own flag, asked again on each call, so the
 * answer can change while the game runs.
 */
#include "backends/web/BrowserReachability.h"

#include <emscripten.h>

namespace tricklet {

namespace {
// clang-format off
EM_JS(int, browserOnline, (), { return navigator.onLine ? 1 : 0; });
// clang-format on
}  // namespace

NetworkReachability BrowserReachability::internetReachability() const {
    if (forcedOffline_ || !browserOnline()) return NetworkReachability::NotReachable;
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace tricklet
