#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace tricklet {

class WebRequest;

// The engine's transfers, on libcurl's multi interface: each frame it moves every
// transfer on as far as it can without waiting, and finishes the ones that are done.
// Redirects are followed here, not by curl, so each new address is checked first.
// A transfer nobody holds any more is dropped.
class WebRequestSystem : public FrameSystem {
  public:
    // Before the service notifications: a request that completes is seen by its
    // routine on the next frame, and by a service's handler in this one.
    static constexpr FramePhase kPhase = static_cast<FramePhase>(4);

    WebRequestSystem();
    ~WebRequestSystem() override;

    void add(std::shared_ptr<WebRequest> request);
    size_t active() const { return transfers_.size(); }
    void tick() override;

    struct Transfer;

  private:
    bool begin(Transfer& t, const std::string& url);
    // Sets everything for one hop; false when curl would not take it.
    // (finished: true when the transfer goes on, a redirect having been taken.)
    bool finished(Transfer& t, int curlResult);

    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace tricklet
