#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/reactive/Subject.h"

namespace tricklet {

// The remote configuration service: the game asks for one fetch, hears when it has
// completed and where the values came from, and reads string settings by key. The
// completion is emitted on the main thread during Engine::tick (see MainThread), never
// from inside FetchConfigs.
class RemoteConfig {
  public:
    // Where the values in force came from: fresh from the server, the copy stored after
    // the last good fetch (the server could not be reached), or the built-in ones.
    enum class ConfigOrigin { Default, Cached, Remote };
    enum class ConfigRequestStatus { None, Failed, Success, Pending };

    struct ConfigResponse {
        ConfigOrigin requestOrigin = ConfigOrigin::Default;
        ConfigRequestStatus status = ConfigRequestStatus::None;
    };
    // What a fetch may tell the service about the player and the app; the game sends
    // both empty.
    struct UserAttributes {};
    struct AppAttributes {};

    virtual ~RemoteConfig() = default;

    virtual void FetchConfigs(const UserAttributes& user, const AppAttributes& app) = 0;
    // A string setting of the values in force, or `defaultValue` when there is none.
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = "") const = 0;

    Stream<ConfigResponse> FetchCompleted() const { return fetchCompleted_.stream(); }

    // The one in use; until a platform installs its own, every fetch completes a frame
    // later with the built-in (empty) values.
    static RemoteConfig& current();
    static void install(std::unique_ptr<RemoteConfig> service);

  protected:
    // Emits the completion on the main thread; dropped if this service is replaced first.
    void complete(ConfigResponse response);

  private:
    Subject<ConfigResponse> fetchCompleted_;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

const char* toString(RemoteConfig::ConfigOrigin origin);

}  // namespace tricklet
