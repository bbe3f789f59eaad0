/*
 * Holds the current Runtime's review service and supplies a fallback for platforms without one.
 * There, the information request fails on a later main-thread dispatch, while a launch returns an
 * operation that is already done.
 */
#include "engine/services/ReviewService.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/services/MainThread.h"

namespace tricklet {

namespace {

class NoReviewService final : public ReviewService {
  public:
    std::shared_ptr<InfoRequest> requestReviewFlow() override {
        Debug::log("ReviewService: no review service on this platform");
        auto request = std::make_shared<InfoRequest>();
        // The queued callback does not keep the request alive: if the caller drops it before the
        // dispatch, lock() yields null and nothing is finished.
        std::weak_ptr<InfoRequest> weak = request;
        MainThread::post([weak] {
            if (auto r = weak.lock()) r->finish(kErrorUnavailable, {});
        });
        return request;
    }
    std::shared_ptr<AsyncOperation> launchReviewFlow(const ReviewInfo&) override {
        auto op = std::make_shared<AsyncOperation>();
        op->complete();
        return op;
    }
};

struct ReviewServiceSlot {
    std::unique_ptr<ReviewService> service = std::make_unique<NoReviewService>();
};
std::unique_ptr<ReviewService>& slot() {
    return Runtime::current().state<ReviewServiceSlot>().service;
}

}  // namespace

ReviewService& ReviewService::current() {
    return *slot();
}

void ReviewService::install(std::unique_ptr<ReviewService> service) {
    slot() = service ? std::move(service) : std::make_unique<NoReviewService>();
    MainThread::ensure();
}

}  // namespace tricklet
