/*
 * Fetches remote settings at start and lets them switch MAXAdManager into IsRSMode. The answer
 * comes back through the FetchCompleted subscription to ApplyRemoteSettings, which acts only on
 * values fresh from the service. The first instance survives scene changes, and later copies
 * destroy their own object.
 */
#include "game/ads/RemoteConfigManager.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Reflect.h"
#include "game/ads/MAXAdManager.h"

namespace tricklet {

void RemoteConfigManager::reflect(Reflect<RemoteConfigManager>& r) {
    r.call("FetchRemoteConfig", &RemoteConfigManager::FetchRemoteConfig);
}

void RemoteConfigManager::awake() {
    if (instance && instance.get() != this) {
        destroy(&gameObject());
        return;
    }
    instance = this;
    SceneManager::dontDestroyOnLoad(&gameObject());
}

void RemoteConfigManager::onDestroy() {
    // A duplicate destroyed in awake also comes through here; the comparison stops it from
    // clearing the surviving instance's reference.
    if (instance.get() == this) instance.reset();
}

void RemoteConfigManager::start() {
    FetchRemoteConfig();
}

void RemoteConfigManager::FetchRemoteConfig() {
    RemoteConfig& service = RemoteConfig::current();
    // The subscription precedes the fetch so that the answer cannot arrive unheard.
    service.FetchCompleted().subscribe(
        *this, [this](RemoteConfig::ConfigResponse response) { ApplyRemoteSettings(response); });
    service.FetchConfigs(UserAttributes{}, AppAttributes{});
}

void RemoteConfigManager::ApplyRemoteSettings(RemoteConfig::ConfigResponse configResponse) {
    const RemoteConfig& service = RemoteConfig::current();
    switch (configResponse.requestOrigin) {
        case RemoteConfig::ConfigOrigin::Remote:
            // Exact: a value differing only in case or spaces leaves the ads as they are.
            if (service.GetString("RSVer_And", "") == Application::version()) {
                // The flag is only ever raised here, so a version that does not match leaves it as
                // it was. The ad manager must already exist when the answer arrives.
                if (MAXAdManager::Instance)
                    MAXAdManager::Instance->IsRSMode = true;
                else
                    Debug::logError("MAXAdManager is nothing");
            }
            break;
        case RemoteConfig::ConfigOrigin::Cached:
            Debug::log("Cached : " + service.GetString("表示したkey", ""));
            break;
        case RemoteConfig::ConfigOrigin::Default:
            Debug::log("Default : " + service.GetString("表示したいkey", ""));
            break;
    }
}

}  // namespace tricklet
