#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/services/RemoteConfig.h"

namespace tricklet {

class WebRequest;

// Remote settings over HTTPS: a fetch downloads one JSON object of string settings
// ({"RSVer_And": "1.2.0", ...}) from the address in the build settings. A good document
// is put in force (origin remote) and stored in the player's data folder; when the server
// cannot be reached or answers nonsense, the stored copy is put in force (origin cached),
// and without one the built-in values (origin default).
class HttpRemoteConfig final : public RemoteConfig {
  public:
    using Values = std::map<std::string, std::string>;

    HttpRemoteConfig(std::string url, std::filesystem::path cacheFile, Values defaults = {});
    ~HttpRemoteConfig() override;

    void FetchConfigs(const UserAttributes& user, const AppAttributes& app) override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;

    // Reads a settings document. Settings whose value is not a string are left out; a
    // document that is not an object (or not JSON, or nested too deep) is refused.
    static Result<Values> readDocument(std::string_view text);

    // The stored copy's place in a data folder.
    static std::filesystem::path cacheFileIn(const std::filesystem::path& dataDir);

  private:
    void answered(const WebRequest& request);
    void store(const std::string& text) const;

    std::string url_;
    std::filesystem::path cacheFile_;
    Values defaults_;
    Values values_;
    std::shared_ptr<WebRequest> pending_;
};

}  // namespace tricklet
