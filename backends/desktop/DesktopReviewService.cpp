/*
 * Completes both review steps from callbacks posted to the main thread, so the caller holds the
 * returned object before it finishes.
 */
#include "backends/desktop/DesktopReviewService.h"

#include "engine/core/Debug.h"
#include "engine/services/MainThread.h"

namespace tricklet {

std::shared_ptr<ReviewService::InfoRequest> DesktopReviewService::requestReviewFlow() {
    auto request = std::make_shared<InfoRequest>();
    // The queued callback holds only a weak reference: a request dropped by its caller meanwhile
    // is skipped, not kept alive.
    std::weak_ptr<InfoRequest> weak = request;
    MainThread::post([weak] {
        if (auto r = weak.lock()) r->finish(kNoError, ReviewInfo{"desktop"});
    });
    return request;
}

std::shared_ptr<AsyncOperation> DesktopReviewService::launchReviewFlow(const ReviewInfo&) {
    Debug::log("review: the desktop has no review dialog");
    auto op = std::make_shared<AsyncOperation>();
    std::weak_ptr<AsyncOperation> weak = op;
    MainThread::post([weak] {
        if (auto o = weak.lock()) o->complete();
    });
    return op;
}

}  // namespace tricklet
