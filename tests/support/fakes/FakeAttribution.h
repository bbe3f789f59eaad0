/*
 * Serves every key from one recorder, which holds the current key and store until connect() copies
 * both into the list.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/services/AttributionSdk.h"

namespace tricklet {

// Records every connect with the key and store it was made with.
class FakeAttribution final : public AttributionSdk {
  public:
    struct Connect {
        std::string apiKey;
        AppStoreType store;
    };
    std::vector<Connect> connects;

    // Asking with a second key rekeys references handed out earlier, and a store type set before
    // carries over. The owner is set here, before connect() can use it.
    Instance& getInstance(const std::string& apiKey) override {
        instance_.owner = this;
        instance_.apiKey = apiKey;
        return instance_;
    }

  private:
    struct Recorder final : Instance {
        FakeAttribution* owner = nullptr;
        std::string apiKey;
        AppStoreType store = AppStoreType::Unspecified;
        void setAppStoreType(AppStoreType type) override { store = type; }
        void connect() override { owner->connects.push_back({apiKey, store}); }
    };
    Recorder instance_;
};

}  // namespace tricklet
