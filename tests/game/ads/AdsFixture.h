#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/settings/Settings.h"
#include "game/ads/AdStageBridge.h"
#include "game/ads/MAXAdManager.h"
#include "tests/support/Player.h"
#include "tests/support/fakes/FakeServices.h"

namespace tricklet {

// The ad manager prefab and a rectangle panel, on the fake SDK and the virtual clock,
// with a stand-in stage screen whose stage ID the test sets.
class AdsFixture : public ::testing::Test {
  protected:
    int stage = 3;
    int noZaikoShown = 0;
    std::unique_ptr<Player> player;

    void SetUp() override {
        AdStageBridge::standIn([this] { return stage; }, [this] { ++noZaikoShown; });
        player = std::make_unique<Player>();
    }
    void TearDown() override {
        Time::setTimeScale(1);
        player.reset();
        AdStageBridge::standIn({}, {});
    }

    static std::string scenePath() {
        return std::string(TRICKLET_TEST_DIR) + "/game/ads/AdsTest.json";
    }

    // Loads the scene and runs its first frame (the manager's start).
    void boot(bool online = true) {
        net().setOnline(online);
        player->loadScene(scenePath());
        player->frames(1);
    }
    // The SDK reports ready; the units set themselves up.
    void ready() {
        sdk().reportInitialized();
        player->frames(1);
    }
    void bootReady() {
        boot();
        ready();
    }

    MAXAdManager& ads() { return *MAXAdManager::Instance; }
    FakeAdSdk& sdk() { return player->ads(); }
    FakeReachability& net() { return player->network(); }
    const Settings::Ads& ids() const { return Settings::current().ads; }
    int logCount(const std::string& line) const { return player->log().count(line); }
};

}  // namespace tricklet
