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
// A transfer nobody holds any more is dropped. The first transfer opens libcurl on a
// thread (CurlLibrary); transfers asked for before it is open wait for it here. Until it is
// open, a plain https transfer first has its server's name looked up (HostLookup), and
// fails without the library when the name is not found.
class WebRequestSystem : public FrameSystem {
  public:
    // Before the service notifications: a request that completes is seen by its
    // routine on the next frame, and by a service's handler in this one.
    static constexpr FramePhase kPhase = static_cast<FramePhase>(4);
    // The frame from which a waiting transfer opens libcurl: the one after the title's
    // first picture.
    static constexpr long kOpenFrame = 3;

    WebRequestSystem();
    ~WebRequestSystem() override;

    void add(std::shared_ptr<WebRequest> request);
    size_t active() const { return transfers_.size(); }
    void tick() override;

    struct Transfer;

  private:
    // Starts a transfer on the open library; false (and the request finished) when it could not.
    bool start(Transfer& t);
    // Starts the transfers that waited for the library, once it is open (or fails them).
    void startWaiting();
    // Whether a waiting transfer needs the library: one whose server's name is found, or
    // cannot be looked up beforehand. Starts the lookups of the others.
    bool needsLibrary();
    // Fails the waiting transfers whose servers' names were not found.
    void failUnresolved();
    bool begin(Transfer& t, const std::string& url);
    // Sets everything for one hop; false when curl would not take it.
    // (finished: true when the transfer goes on, a redirect having been taken.)
    bool finished(Transfer& t, int curlResult);

    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace tricklet
