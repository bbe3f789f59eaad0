#pragma once
#include "engine/core/Component.h"
#include "engine/core/RuntimeRef.h"
#include "engine/data/ReflectFwd.h"
#include "engine/services/RemoteConfig.h"

namespace tricklet {

// Asks the remote configuration service once per run for the app's settings. A fresh
// answer whose "RSVer_And" is exactly the running version turns the ad manager's
// IsRSMode on, which keeps both rectangle ads off for the rest of the run; stored or
// built-in answers only make a log line. One instance lives for the whole run.
class RemoteConfigManager : public Component {
  public:
    static void reflect(Reflect<RemoteConfigManager>& r);

    static inline RuntimeRef<RemoteConfigManager> instance;

    struct UserAttributes : RemoteConfig::UserAttributes {};
    struct AppAttributes : RemoteConfig::AppAttributes {};

    void FetchRemoteConfig();
    void ApplyRemoteSettings(RemoteConfig::ConfigResponse configResponse);

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
};

}  // namespace tricklet
