/*
 * Answers each call with a fresh walk of the system's interface list, stopping at the first
 * interface that counts.
 */
#include "backends/desktop/DesktopReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace tricklet {

NetworkReachability DesktopReachability::internetReachability() const {
    if (forcedOffline_) return NetworkReachability::NotReachable;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool online = false;
    for (ifaddrs* i = list; i && !online; i = i->ifa_next) {
        // An entry may have a null address, so that test comes before the family is read below.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP)) continue;
        const int family = i->ifa_addr->sa_family;
        online = family == AF_INET || family == AF_INET6;
    }
    // The list belongs to the caller once getifaddrs succeeds.
    freeifaddrs(list);
    return online ? NetworkReachability::ReachableViaLocalAreaNetwork
                  : NetworkReachability::NotReachable;
}

}  // namespace tricklet
