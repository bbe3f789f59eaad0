/*
 * Checks the two panels tied to the ads: the one raised when the network is gone, and the one that
 * shows a rectangle ad after a delay. The tests switch the fake network, tap buttons by path and
 * advance the virtual clock, then read the outcome from the panels and from the calls and
 * visibility the fake SDK recorded. The offline panel decides when the SDK is started, while the
 * rectangle panel trades the banner and the bottom rectangle for the centred one and gives the
 * banner back on closing.
 */
#include <gtest/gtest.h>

#include "tests/game/ads/AdsFixture.h"

namespace tricklet {
namespace {

constexpr const char* kPanel = "MAXAdManager/NoInternetPnl";
constexpr const char* kOk = "MAXAdManager/NoInternetPnl/Window/OkBtn";

TEST_F(AdsFixture, OfflineAtStartTheSdkWaitsForOkWhileOnline) {
    boot(/*online*/ false);
    EXPECT_TRUE(player->isActive(kPanel));
    EXPECT_EQ(sdk().count("initializeSdk"), 0);

    ASSERT_TRUE(player->tap(kOk)) << player->lastError();
    EXPECT_TRUE(player->isActive(kPanel)) << "OK while offline must change nothing";
    EXPECT_EQ(sdk().count("initializeSdk"), 0);

    net().setOnline(true);
    ASSERT_TRUE(player->tap(kOk)) << player->lastError();
    EXPECT_FALSE(player->isActive(kPanel));
    EXPECT_EQ(sdk().count("initializeSdk"), 1);

    ready();
    EXPECT_TRUE(sdk().bannerVisible[ids().bannerAdUnitId]);
    EXPECT_TRUE(ads().LoadIsDone);
}

TEST_F(AdsFixture, ALostConnectionRaisesThePanelAndOkDoesNotStartTheSdkAgain) {
    bootReady();
    net().setOnline(false);
    // The connection is checked every 3 s, so 3.05 s is just enough for one check to find it gone.
    player->advance(3.05f);
    EXPECT_TRUE(player->isActive(kPanel));
    net().setOnline(true);
    ASSERT_TRUE(player->tap(kOk)) << player->lastError();
    EXPECT_FALSE(player->isActive(kPanel));
    EXPECT_EQ(sdk().count("initializeSdk"), 1);
    // Online again, the watch leaves the panel down.
    player->advance(6);
    EXPECT_FALSE(player->isActive(kPanel));
}

TEST_F(AdsFixture, OkPressedTwiceDuringStartUpSetsTheUnitsUpOnce) {
    boot(/*online*/ false);
    net().setOnline(true);
    ASSERT_TRUE(player->tap(kOk));
    // The connection drops again before the SDK is ready.
    net().setOnline(false);
    player->advance(3.05f);
    ASSERT_TRUE(player->isActive(kPanel));
    net().setOnline(true);
    ASSERT_TRUE(player->tap(kOk));
    // The SDK had not reported ready after the first OK, so the second OK starts it again. The
    // single ready report that follows must still create each unit once.
    EXPECT_EQ(sdk().count("initializeSdk"), 2);
    ready();
    EXPECT_EQ(sdk().count("createBanner"), 1);
    EXPECT_EQ(sdk().count("loadInterstitial"), 1);
    EXPECT_EQ(player->attribution().connects.size(), 1u);
}

class MrecPanelTest : public AdsFixture {
  protected:
    const char* panel = "Canvas/MRECPnl";
    // Leaves the banner and the bottom rectangle up and the panel just opened, so the panel's one
    // second delay counts from here.
    void open() {
        bootReady();
        ads().ShowRectangleBottom();
        player->find(panel)->setActive(true);
    }
    bool centred() { return sdk().mrecVisible[ids().mrecAdUnitId]; }
    bool bottom() { return sdk().mrecVisible[ids().mrecBottomAdUnitId]; }
    bool banner() { return sdk().bannerVisible[ids().bannerAdUnitId]; }
};

TEST_F(MrecPanelTest, AfterASecondTheRectangleReplacesTheBannerAndTheBottomRectangle) {
    open();
    // 0.95 s stops just short of the delay, and the 0.1 s below carries it to 1.05 s.
    player->advance(0.95f);
    EXPECT_FALSE(centred());
    EXPECT_FALSE(player->isActive("Canvas/MRECPnl/BGBlack"));
    player->advance(0.1f);
    EXPECT_TRUE(centred());
    EXPECT_FALSE(bottom());
    EXPECT_FALSE(banner());
    EXPECT_TRUE(player->isActive("Canvas/MRECPnl/BGBlack"));

    ASSERT_TRUE(player->tap("Canvas/MRECPnl/CloseBtn")) << player->lastError();
    EXPECT_FALSE(player->isActive(panel));
    // Reads the background's own flag, because the closed panel above it would hide it either way.
    EXPECT_FALSE(player->find("Canvas/MRECPnl/BGBlack")->activeSelf());
    EXPECT_FALSE(centred());
    EXPECT_TRUE(banner());
}

TEST_F(MrecPanelTest, ClosedAfterHalfASecondTheRectangleNeverShows) {
    open();
    player->advance(0.5f);
    ASSERT_TRUE(player->tap("Canvas/MRECPnl/CloseBtn")) << player->lastError();
    EXPECT_TRUE(banner());
    // Goes well past the moment the delayed step was due, at 1 s after opening, to prove that
    // closing cancelled it.
    player->advance(2);
    EXPECT_EQ(sdk().count("showMRec " + ids().mrecAdUnitId), 0);
    EXPECT_EQ(logCount("[MAX] ShowRectangle called."), 0);
    EXPECT_TRUE(banner());
    EXPECT_TRUE(bottom()) << "the delayed step never ran, so the bottom rectangle stayed";

    // Opened again, it runs its own full second.
    player->find(panel)->setActive(true);
    player->advance(1.05f);
    EXPECT_TRUE(centred());
}

TEST_F(MrecPanelTest, WithoutConsentClosingLeavesTheBannerHidden) {
    open();
    player->advance(1.05f);
    // Withdrawn only after the rectangle has replaced the banner, so it is the closing that meets
    // the refusal.
    sdk().consent = false;
    ASSERT_TRUE(player->tap("Canvas/MRECPnl/CloseBtn"));
    EXPECT_FALSE(banner());
}

TEST_F(MrecPanelTest, InRemoteModeTheDarkBackgroundComesUpWithoutAnAd) {
    open();
    // Set after open(), since ShowRectangleBottom does nothing in this mode. The bottom rectangle
    // is therefore up at first, and its absence below shows that it was hidden.
    ads().IsRSMode = true;
    player->advance(1.05f);
    EXPECT_TRUE(player->isActive("Canvas/MRECPnl/BGBlack"));
    EXPECT_FALSE(centred());
    EXPECT_FALSE(bottom());
    EXPECT_FALSE(banner());
}

}  // namespace
}  // namespace tricklet
