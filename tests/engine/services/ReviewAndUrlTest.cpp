// The review service and the address opener as the game relies on them.
#include <gtest/gtest.h>

#include "backends/desktop/DesktopReviewService.h"
#include "engine/services/UrlOpener.h"
#include "tests/support/Player.h"

namespace tricklet {
namespace {

TEST(DesktopReview, BothStepsSucceedOnTheNextFrameAndShowNothing) {
    Player player;
    DesktopReviewService review;
    auto request = review.requestReviewFlow();
    EXPECT_FALSE(request->isDone()) << "never inside the call";
    player.frames(1);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), ReviewService::kNoError);
    auto launch = review.launchReviewFlow(request->result());
    EXPECT_FALSE(launch->isDone());
    player.frames(1);
    EXPECT_TRUE(launch->isDone());
}

TEST(DefaultReview, WithoutAPlatformServiceTheRequestEndsInAnError) {
    Player player;
    ReviewService::install(nullptr);
    auto request = ReviewService::current().requestReviewFlow();
    player.frames(1);
    ASSERT_TRUE(request->isDone());
    EXPECT_NE(request->error(), ReviewService::kNoError);
}

TEST(UrlOpener, OpensOnlyTheGamesSchemesAndNothingThatLooksLikeAnOption) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.org/app", true},
        {"http://127.0.0.1:8080/x", true},
        {"market://details?id=com.example.game", true},
        {"", false},
        {"-a https://example.org", false},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/\nrm", false},
        {"HTTPS://example.org", false},
        {"example.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlOpener::isAllowed(c.url), c.allowed) << c.url;
}

}  // namespace
}  // namespace tricklet
