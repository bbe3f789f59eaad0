/*
 * Plays whole ads from the desktop house-ad SDK: rewarded videos, interstitials and rectangles
 * that are real objects in the scene and can be tapped. Each test installs that SDK in place of
 * the fake one, loads the scene and advances the clock until the first loads have finished. It
 * then shows an ad through the ad manager and follows the countdown, the close button and the
 * reward. The delays are set by the tests, so the times can be reckoned exactly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "backends/desktop/HouseAdSdk.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Graphics.h"
#include "game/ads/MAXInsteManager.h"
#include "game/ads/MAXRewardManager.h"
#include "tests/game/ads/AdsFixture.h"

namespace tricklet {
namespace {

// The desktop's real house-ad SDK, watched and closed through the Player as a person would.
class HouseAdPlayTest : public AdsFixture {
  protected:
    // Not owned: bootHouse() hands the SDK itself over to AdSdk and keeps this pointer for
    // queries.
    HouseAdSdk* house = nullptr;
    int rewards = 0;

    // The SDK must be installed before the scene loads, because the manager starts it in the first
    // frame. With a start delay of 1 s and a load time of 0.5 s, the 1.7 s advanced here cover
    // both. A fillRate of 0 makes the loads fail.
    void bootHouse(float fillRate = 1) {
        Settings::HouseAds knobs = Settings::current().houseAds;
        knobs.initDelay = 1;
        knobs.loadLatency = 0.5f;
        knobs.fillRate = fillRate;
        auto sdk = std::make_unique<HouseAdSdk>(knobs);
        house = sdk.get();
        AdSdk::install(std::move(sdk));
        player->loadScene(scenePath());
        player->frames(1);
        player->advance(1.1f);  // ready: the banner is up and the first loads start
        player->advance(0.6f);  // loaded
    }
    // A missing object or Text yields a message with the path instead of a crash, so a failed
    // comparison tells where it looked.
    std::string text(const char* path) {
        GameObject* o = player->find(path);
        Text* t = o ? o->getComponent<Text>() : nullptr;
        return t ? t->text : "<no text at " + std::string(path) + ">";
    }
    void showVideo() {
        ads().ShowRewardedAd([this] { ++rewards; });
    }
};

TEST_F(HouseAdPlayTest, ARewardedVideoWatchedToTheEndGrantsItsRewardThenCloses) {
    bootHouse();
    EXPECT_TRUE(player->isActive("HouseAds/Banner"));
    ASSERT_TRUE(house->isRewardedAdReady(ids().rewardedAdUnitId));
    showVideo();
    ASSERT_TRUE(player->isActive("HouseAds/Rewarded"));
    EXPECT_EQ(text("HouseAds/Rewarded/Countdown"), "Reward in 5");

    player->advance(2);
    EXPECT_EQ(text("HouseAds/Rewarded/Countdown"), "Reward in 3");
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(player->isActive("HouseAds/Rewarded/Done"));

    // 2 s and 3.05 s make 5.05 s, just past the 5 s countdown. The reward comes at that moment,
    // not at the close.
    player->advance(3.05f);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(player->logContains("[MAX] OnRewarded called."));
    EXPECT_TRUE(player->isActive("HouseAds/Rewarded/Done"));
    EXPECT_FALSE(player->isActive("HouseAds/Rewarded/Countdown"));
    EXPECT_TRUE(player->isActive("HouseAds/Rewarded"))
        << "the video stays until the player closes it";

    ASSERT_TRUE(player->tap("HouseAds/Rewarded/CloseBtn")) << player->lastError();
    EXPECT_FALSE(player->isActive("HouseAds/Rewarded"));
    // Closing must not grant the reward a second time.
    EXPECT_EQ(rewards, 1);
    player->advance(0.6f);
    EXPECT_TRUE(house->isRewardedAdReady(ids().rewardedAdUnitId))
        << "the next video is loaded after a close";
}

TEST_F(HouseAdPlayTest, ClosingTheVideoEarlyForfeitsTheReward) {
    bootHouse();
    showVideo();
    player->advance(2);
    ASSERT_TRUE(player->tap("HouseAds/Rewarded/CloseBtn")) << player->lastError();
    // 7 s in total, beyond the 5 s at which the reward would have come had the video stayed open.
    player->advance(5);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(player->logContains("[MAX] OnRewarded called."));
    EXPECT_FALSE(player->isActive("HouseAds/Rewarded"));
}

TEST_F(HouseAdPlayTest, AnInterstitialCanBeClosedAfterTwoSecondsAndRestartsTheInterval) {
    bootHouse();
    // Meets the 20 s interval between interstitials; the fixture's stage of 3 allows them too.
    player->advance(20);
    ads().AddInsteCount();
    ASSERT_TRUE(player->isActive("HouseAds/Interstitial"));
    EXPECT_FALSE(player->isActive("HouseAds/Interstitial/CloseBtn"));
    EXPECT_EQ(text("HouseAds/Interstitial/TimerBadge/Count"), "2");
    // A tap anywhere during the first two seconds lands on the ad, not on the game.
    player->tapAt({540, 960});
    EXPECT_TRUE(player->isActive("HouseAds/Interstitial"));
    // 0.9 s are left, and the badge rounds up to 1. Another second makes 2.1 s, and the close
    // button is there.
    player->advance(1.1f);
    EXPECT_EQ(text("HouseAds/Interstitial/TimerBadge/Count"), "1");
    player->advance(1);
    ASSERT_TRUE(player->tap("HouseAds/Interstitial/CloseBtn")) << player->lastError();
    EXPECT_FALSE(player->isActive("HouseAds/Interstitial"));
    // The interval begins anew at the close, so the time spent watching does not count towards the
    // next ad.
    EXPECT_LT(ads().crntInsteInterval, 0.1f);
}

TEST_F(HouseAdPlayTest, WithoutFillTheVideoIsOutOfStockAndLoadsBackOff) {
    bootHouse(/*fillRate*/ 0);
    // The first load has already failed during bootHouse().
    EXPECT_EQ(ads().rewardManager->retryAttempt, 1);
    showVideo();
    EXPECT_EQ(noZaikoShown, 1);
    EXPECT_FALSE(player->isActive("HouseAds/Rewarded"));
    // About 0.2 s of the 2 s wait have already passed, so 2.6 s also leave room for the 0.5 s the
    // second load takes.
    player->advance(2.6f);  // the retry after 2 s fails too
    EXPECT_EQ(ads().rewardManager->retryAttempt, 2);
}

TEST_F(HouseAdPlayTest, TheRectanglesComeUpWhereTheyBelong) {
    bootHouse();
    EXPECT_FALSE(player->isActive("HouseAds/MRecCentered"));
    EXPECT_FALSE(player->isActive("HouseAds/MRecBottom"));
    ads().ShowRectangle();
    ads().ShowRectangleBottom();
    EXPECT_TRUE(player->isActive("HouseAds/MRecCentered"));
    EXPECT_TRUE(player->isActive("HouseAds/MRecBottom"));
    const Rect centred = player->find("HouseAds/MRecCentered")->rectTransform().worldRect();
    const Rect bottom = player->find("HouseAds/MRecBottom")->rectTransform().worldRect();
    EXPECT_NEAR(centred.center().y, 0, 0.01f);
    EXPECT_NEAR(bottom.center().x, 0, 0.01f);
    // World y is 0 at mid screen and falls towards the bottom, so a clearly negative centre means
    // the lower part.
    EXPECT_LT(bottom.center().y, -2.f);
    ads().HideRectangle();
    EXPECT_FALSE(player->isActive("HouseAds/MRecCentered"));
}

}  // namespace
}  // namespace tricklet
