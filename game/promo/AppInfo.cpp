/*
 * Builds one promotion entry, moving each string into its field; "://" is added to the scheme, so
 * an empty scheme is stored as "://".
 */
#include "game/promo/AppInfo.h"

namespace tricklet {

AppInfo::AppInfo(int priority_, std::string bundleId_, std::string urlScheme_, std::string iosUrl_,
                 std::string androidUrl_, std::string imgUrl_)
    : bundleId(std::move(bundleId_)),
      priority(priority_),
      urlScheme(std::move(urlScheme_) + "://"),
      iosUrl(std::move(iosUrl_)),
      androidUrl(std::move(androidUrl_)),
      imgUrl(std::move(imgUrl_)) {}

}  // namespace tricklet
