#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/services/MainThread.h"
#include "engine/services/ReviewService.h"

namespace tricklet {

// A review service that tests steer: each request ends on the next frame with the error
// code the test chose, and every call is written down ("requestReviewFlow",
// "launchReviewFlow TOKEN").
class FakeReviewService final : public ReviewService {
  public:
    int requestError = kNoError;
    std::vector<std::string> calls;

    std::shared_ptr<InfoRequest> requestReviewFlow() override {
        calls.push_back("requestReviewFlow");
        auto request = std::make_shared<InfoRequest>();
        std::weak_ptr<InfoRequest> weak = request;
        const int error = requestError;
        MainThread::post([weak, error] {
            if (auto r = weak.lock())
                r->finish(error, ReviewInfo{error == kNoError ? "fake-info" : ""});
        });
        return request;
    }
    std::shared_ptr<AsyncOperation> launchReviewFlow(const ReviewInfo& info) override {
        calls.push_back("launchReviewFlow " + info.token);
        auto op = std::make_shared<AsyncOperation>();
        std::weak_ptr<AsyncOperation> weak = op;
        MainThread::post([weak] {
            if (auto o = weak.lock()) o->complete();
        });
        return op;
    }

    // Installs a fresh fake for the life of this guard and puts the default back after.
    struct Installed {
        FakeReviewService* fake;
        Installed() {
            auto f = std::make_unique<FakeReviewService>();
            fake = f.get();
            ReviewService::install(std::move(f));
        }
        ~Installed() { ReviewService::install(nullptr); }
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
    };
};

}  // namespace tricklet
