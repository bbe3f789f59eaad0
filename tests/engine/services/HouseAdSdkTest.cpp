/*
 * Drives the house-ad SDK through its settings and checks the events it sends, then checks the
 * desktop's network answer. The fixture installs an SDK with chosen delays and rates, writes each
 * event it hears as a short string and starts it; the tests advance the player's clock and compare
 * the list. Since "ready" comes first, the result of a load is the second entry.
 */
#include <gtest/gtest.h>

#include <memory>

#include "backends/desktop/DesktopReachability.h"
#include "backends/desktop/HouseAdSdk.h"
#include "tests/support/Player.h"
#include "tests/support/fakes/FakeServices.h"

namespace tricklet {
namespace {

// The house-ad SDK on its own: timing and failure paths come from its settings.
class HouseAdSdkTest : public ::testing::Test {
  protected:
    Player player;
    HouseAdSdk* sdk = nullptr;
    std::vector<std::string> events;

    void make(Settings::HouseAds knobs) {
        auto owned = std::make_unique<HouseAdSdk>(knobs);
        // AdSdk::install takes the ownership, so this plain pointer is kept for the calls that
        // follow and stays valid only while that SDK is installed.
        sdk = owned.get();
        AdSdk::install(std::move(owned));
        sdk->OnSdkInitializedEvent().subscribe(
            [this](const AdSdk::SdkConfiguration&) { events.push_back("ready"); });
        sdk->OnInterstitialLoadedEvent().subscribe(
            [this](const std::string&) { events.push_back("loaded"); });
        sdk->OnInterstitialLoadFailedEvent().subscribe(
            [this](const std::string&, const AdSdk::ErrorInfo& e) {
                events.push_back("failed " + std::to_string(e.code));
            });
        sdk->OnInterstitialAdFailedToDisplayEvent().subscribe(
            [this](const std::string&, const AdSdk::ErrorInfo&) {
                events.push_back("display failed");
            });
        // The handlers are in place before the SDK starts, so no event can be missed.
        sdk->setSdkKey("k");
        sdk->initializeSdk();
    }
    static Settings::HouseAds knobs() {
        Settings::HouseAds k;
        k.initDelay = 0.5f;
        k.loadLatency = 0.25f;
        return k;
    }
};

TEST_F(HouseAdSdkTest, ReadyAfterTheConfiguredDelayOnce) {
    make(knobs());
    player.advance(0.45f);
    EXPECT_TRUE(events.empty());
    // 0.45 + 0.1 seconds passes the 0.5 delay. Comparing the whole list also catches a second
    // "ready".
    player.advance(0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"ready"});
    EXPECT_TRUE(sdk->isInitialized());
    EXPECT_TRUE(sdk->hasUserConsent());
}

// The rates are 0 or 1 so that chance has no say in the outcome.
struct LoadCase {
    const char* name;
    float fillRate, failureRate;
    bool online;
    const char* outcome;
};

class HouseAdLoads : public HouseAdSdkTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(HouseAdLoads, LoadsFillFailOrFindNoAdAsConfigured) {
    const LoadCase& c = GetParam();
    auto k = knobs();
    k.fillRate = c.fillRate;
    k.loadFailureRate = c.failureRate;
    make(k);
    player.network().setOnline(c.online);
    player.advance(0.55f);
    sdk->loadInterstitial("0000000000000001");
    // 0.2 seconds is short of the 0.25 latency, so only "ready" may be there, even offline; the
    // next 0.1 goes past it.
    player.advance(0.2f);
    EXPECT_EQ(events.size(), 1u) << "the load takes its latency";
    player.advance(0.1f);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], c.outcome);
    // The outcome is turned into a string because comparing two char pointers would compare
    // addresses, not text.
    EXPECT_EQ(sdk->isInterstitialReady("0000000000000001"), std::string(c.outcome) == "loaded");
}

// A failure rate of 1 wins over a fill rate of 1, and being offline fails a load even with a
// failure rate of 0.
INSTANTIATE_TEST_SUITE_P(Table, HouseAdLoads,
                         ::testing::Values(LoadCase{"filled", 1, 0, true, "loaded"},
                                           LoadCase{"no_fill", 0, 0, true, "failed 204"},
                                           LoadCase{"network_failure", 1, 1, true, "failed -1009"},
                                           LoadCase{"offline", 1, 0, false, "failed -1009"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(HouseAdSdkTest, ShowingWhatIsNotLoadedOrFailsToDisplayReportsAFailureToDisplay) {
    auto k = knobs();
    k.displayFailureRate = 1;
    make(k);
    player.advance(0.55f);
    sdk->showInterstitial("0000000000000001", "", "");
    player.frames(1);
    EXPECT_EQ(events.back(), "display failed");
    // This load puts a new event at the end of the list, so the next "display failed" cannot be
    // the earlier one.
    sdk->loadInterstitial("0000000000000001");
    player.advance(0.3f);
    ASSERT_TRUE(sdk->isInterstitialReady("0000000000000001"));
    sdk->showInterstitial("0000000000000001", "", "");
    player.frames(1);
    EXPECT_EQ(events.back(), "display failed");
    EXPECT_FALSE(player.isActive("HouseAds/Interstitial"));
    // The failed display has used the ad up: it must be loaded again before another show.
    EXPECT_FALSE(sdk->isInterstitialReady("0000000000000001"));
}

TEST(DesktopReachability, OfflineForcedIsNeverReachable) {
    EXPECT_EQ(DesktopReachability(true).internetReachability(), NetworkReachability::NotReachable);
    // The machine's own answer is one of the two a desktop can give.
    const auto r = DesktopReachability(false).internetReachability();
    EXPECT_TRUE(r == NetworkReachability::NotReachable ||
                r == NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
}  // namespace tricklet
