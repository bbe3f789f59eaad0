#pragma once
#include <memory>
#include <string>

#include "engine/routine/Routine.h"

namespace tricklet {

// The store's in-app review, as the game sees it: first ask for review information, then
// launch the review flow with it. Both answer later, through an operation that turns
// done; whether a dialog ever appears is the service's own business.
class ReviewService {
  public:
    static constexpr int kNoError = 0;
    static constexpr int kErrorUnavailable = -1;  // no review service on this device

    // What the store hands back for one launch; opaque to the game.
    struct ReviewInfo {
        std::string token;
    };

    // The information request. `error()` and `result()` are valid once it is done.
    class InfoRequest : public AsyncOperation {
      public:
        int error() const { return error_; }
        const ReviewInfo& result() const { return result_; }
        void finish(int error, ReviewInfo info) {
            error_ = error;
            result_ = std::move(info);
            complete();
        }

      private:
        int error_ = kNoError;
        ReviewInfo result_;
    };

    virtual ~ReviewService() = default;

    virtual std::shared_ptr<InfoRequest> requestReviewFlow() = 0;
    virtual std::shared_ptr<AsyncOperation> launchReviewFlow(const ReviewInfo& info) = 0;

    // The one in use. Until a platform installs its own, every request ends, a frame
    // later, with kErrorUnavailable.
    static ReviewService& current();
    static void install(std::unique_ptr<ReviewService> service);
};

}  // namespace tricklet
