/*
 * Keeps the attribution SDK in the current Runtime's state, starting with an implementation that
 * ignores what it is told, so callers need no check for a missing SDK.
 */
#include "engine/services/AttributionSdk.h"

#include "engine/core/Runtime.h"

namespace tricklet {

namespace {

class IdleAttribution final : public AttributionSdk {
    class Nothing final : public Instance {
      public:
        void setAppStoreType(AppStoreType) override {}
        void connect() override {}
    };
    Nothing instance_;

  public:
    // The key is ignored: one instance serves all keys, so the same key still gives the same
    // instance.
    Instance& getInstance(const std::string&) override { return instance_; }
};

struct AttributionSdkSlot {
    std::unique_ptr<AttributionSdk> service = std::make_unique<IdleAttribution>();
};
std::unique_ptr<AttributionSdk>& slot() {
    return Runtime::current().state<AttributionSdkSlot>().service;
}

}  // namespace

AttributionSdk& AttributionSdk::current() {
    return *slot();
}

void AttributionSdk::install(std::unique_ptr<AttributionSdk> sdk) {
    // Null restores the idle SDK, so current() has an object to dereference. The old SDK is
    // destroyed here, and references to it must not be used afterwards.
    slot() = sdk ? std::move(sdk) : std::make_unique<IdleAttribution>();
}

const char* toString(AttributionSdk::AppStoreType type) {
    switch (type) {
        case AttributionSdk::AppStoreType::Unspecified:
            return "unspecified";
        case AttributionSdk::AppStoreType::GooglePlay:
            return "googleplay";
        case AttributionSdk::AppStoreType::Amazon:
            return "amazon";
        case AttributionSdk::AppStoreType::Other:
            return "other";
    }
    return "unspecified";
}

}  // namespace tricklet
