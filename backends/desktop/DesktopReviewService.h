#pragma once
#include "engine/services/ReviewService.h"

namespace tricklet {

// A desktop has no store review dialog: both steps succeed on the next frame and show
// nothing, so the game's review sequence runs exactly as on a phone that declines to ask.
class DesktopReviewService final : public ReviewService {
  public:
    std::shared_ptr<InfoRequest> requestReviewFlow() override;
    std::shared_ptr<AsyncOperation> launchReviewFlow(const ReviewInfo& info) override;
};

}  // namespace tricklet
