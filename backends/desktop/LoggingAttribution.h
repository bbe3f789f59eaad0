#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/services/AttributionSdk.h"

namespace tricklet {

// The desktop's attribution client: there is no store install to attribute, so it sends
// nothing and only notes each connect in the log (never the API key).
class LoggingAttribution final : public AttributionSdk {
  public:
    LoggingAttribution();
    ~LoggingAttribution() override;
    Instance& getInstance(const std::string& apiKey) override;

  private:
    class Client;
    std::map<std::string, std::unique_ptr<Client>> clients_;
};

}  // namespace tricklet
