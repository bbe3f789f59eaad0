#pragma once
#include <string>

namespace tricklet {

// One app of the cross-promotion list. A key the list left out leaves its field empty.
class AppInfo {
  public:
    std::string bundleId;    // the promoted app's application ID
    int priority = 0;        // its place in the downloaded list, from 0
    std::string urlScheme;   // the entry's URL scheme followed by "://"
    std::string iosUrl;      // the address for the other mobile platform (not used here)
    std::string androidUrl;  // the app's store address
    std::string imgUrl;      // the promotion picture

    AppInfo(int priority, std::string bundleId, std::string urlScheme, std::string iosUrl,
            std::string androidUrl, std::string imgUrl);
};

}  // namespace tricklet
