/*
 * Holds the current Runtime's remote configuration service and delivers its fetch completions. An
 * implementation ends a fetch by calling complete(), which queues the response on MainThread; the
 * next dispatch emits it to the subscribers of FetchCompleted().
 */
#include "engine/services/RemoteConfig.h"

#include "engine/core/Runtime.h"
#include "engine/services/MainThread.h"

namespace tricklet {

namespace {

class BuiltInRemoteConfig final : public RemoteConfig {
  public:
    void FetchConfigs(const UserAttributes&, const AppAttributes&) override {
        // Queued rather than emitted, so a caller that subscribes just after FetchConfigs returns
        // still hears it.
        complete({ConfigOrigin::Default, ConfigRequestStatus::Failed});
    }
    std::string GetString(const std::string&, const std::string& defaultValue) const override {
        return defaultValue;
    }
};

struct RemoteConfigSlot {
    std::unique_ptr<RemoteConfig> service = std::make_unique<BuiltInRemoteConfig>();
};
std::unique_ptr<RemoteConfig>& slot() {
    return Runtime::current().state<RemoteConfigSlot>().service;
}

}  // namespace

const char* toString(RemoteConfig::ConfigOrigin origin) {
    switch (origin) {
        case RemoteConfig::ConfigOrigin::Remote:
            return "remote";
        case RemoteConfig::ConfigOrigin::Cached:
            return "cached";
        case RemoteConfig::ConfigOrigin::Default:
            break;
    }
    return "default";
}

void RemoteConfig::complete(ConfigResponse response) {
    std::weak_ptr<const int> alive = alive_;
    MainThread::post([this, alive, response] {
        // The token dies with the service, so this test must come before fetchCompleted_ is
        // reached through `this`, which may dangle by then.
        if (!alive.expired()) fetchCompleted_.onNext(response);
    });
}

RemoteConfig& RemoteConfig::current() {
    return *slot();
}

void RemoteConfig::install(std::unique_ptr<RemoteConfig> service) {
    slot() = service ? std::move(service) : std::make_unique<BuiltInRemoteConfig>();
    MainThread::ensure();
}

}  // namespace tricklet
