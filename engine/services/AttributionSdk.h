#pragma once
#include <memory>
#include <string>

namespace tricklet {

// The install-attribution SDK: an instance per API key, told which store the app comes
// from, and told each time the app starts or comes back to the foreground. The game
// relies on nothing it returns.
class AttributionSdk {
  public:
    enum class AppStoreType { Unspecified, GooglePlay, Amazon, Other };

    class Instance {
      public:
        virtual ~Instance() = default;
        virtual void setAppStoreType(AppStoreType type) = 0;
        virtual void connect() = 0;
    };

    virtual ~AttributionSdk() = default;
    // The instance for this API key (the same one on every call with the same key).
    virtual Instance& getInstance(const std::string& apiKey) = 0;

    // The SDK in use; one that does nothing until one is installed.
    static AttributionSdk& current();
    static void install(std::unique_ptr<AttributionSdk> sdk);
};

const char* toString(AttributionSdk::AppStoreType type);

}  // namespace tricklet
