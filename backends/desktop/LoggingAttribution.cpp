/*
 * Keeps one client per API key, made on first request, whose connect() only counts the call and
 * logs it with the store type.
 */
#include "backends/desktop/LoggingAttribution.h"

#include "engine/core/Debug.h"

namespace tricklet {

class LoggingAttribution::Client final : public Instance {
  public:
    void setAppStoreType(AppStoreType type) override { store_ = type; }
    void connect() override {
        ++connects_;
        Debug::logf("Attribution: connect #{} (store: {}); nothing is sent from the desktop",
                    connects_, toString(store_));
    }

  private:
    AppStoreType store_ = AppStoreType::Unspecified;
    int connects_ = 0;
};

// Defaulted here, where Client is complete; the header only declares it, and destroying the map's
// unique_ptrs needs the full type.
LoggingAttribution::LoggingAttribution() = default;
LoggingAttribution::~LoggingAttribution() = default;

AttributionSdk::Instance& LoggingAttribution::getInstance(const std::string& apiKey) {
    auto& slot = clients_[apiKey];
    if (!slot) slot = std::make_unique<Client>();
    return *slot;
}

}  // namespace tricklet
