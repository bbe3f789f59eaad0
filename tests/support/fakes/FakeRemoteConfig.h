#pragma once
#include <map>
#include <string>

#include "engine/services/RemoteConfig.h"

namespace tricklet {

// Remote settings that a test answers by hand: FetchConfigs only counts, and
// `answer(origin, values)` completes the fetch (heard during the next frame).
class FakeRemoteConfig final : public RemoteConfig {
  public:
    int fetches = 0;
    std::map<std::string, std::string> values;

    void FetchConfigs(const UserAttributes&, const AppAttributes&) override { ++fetches; }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        auto it = values.find(key);
        return it == values.end() ? defaultValue : it->second;
    }
    void answer(ConfigOrigin origin, std::map<std::string, std::string> now) {
        values = std::move(now);
        complete({origin, origin == ConfigOrigin::Remote ? ConfigRequestStatus::Success
                                                         : ConfigRequestStatus::Failed});
    }
};

}  // namespace tricklet
