// The desktop's house ads and the no-internet panel speak the player's language, and the
// ads offer what a player of this game could want (its hints and stages), not the game.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphics.h"
#include "game/ads/MAXAdManager.h"
#include "tests/e2e/screens/DesktopGame.h"

namespace tricklet {
namespace {

struct DesktopAds : DesktopGame {
    explicit DesktopAds(const std::string& language) : DesktopGame(language, 2) {}
    // Every text below an object, with its path, shown or not.
    std::vector<std::pair<std::string, std::string>> texts(const std::string& path) {
        std::vector<std::pair<std::string, std::string>> out;
        std::function<void(GameObject*)> walk = [&](GameObject* o) {
            if (auto* t = o->getComponent<Text>()) out.emplace_back(o->path(), t->text);
            for (size_t i = 0; i < o->childCount(); ++i) walk(o->child(i));
        };
        if (GameObject* root = player.find(path)) walk(root);
        return out;
    }
    // Brings up every view below an object, as each is when it is shown (a text settles
    // when its object first comes up).
    void showAll(GameObject* o) {
        o->setActive(true);
        for (size_t i = 0; i < o->childCount(); ++i) showAll(o->child(i));
    }
};

bool ascii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}
bool digitsOnly(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

TEST(AdTexts, HouseAdsAndTheNoInternetPanelAreInTheDevicesLanguage) {
    for (const char* language : {"ja", "zh-Hans"}) {
        SCOPED_TRACE(language);
        DesktopAds g(language);
        // The countdown is written as the video plays.
        ASSERT_TRUE(MAXAdManager::Instance);
        MAXAdManager::Instance->ShowRewardedAd([] {});
        g.player.frames(2);
        ASSERT_TRUE(g.player.isActive("HouseAds/Rewarded/Countdown"));
        const std::string countdown = g.texts("HouseAds/Rewarded/Countdown").front().second;
        EXPECT_FALSE(ascii(countdown)) << countdown;

        for (const char* root : {"HouseAds", "MAXAdManager/NoInternetPnl"}) {
            GameObject* o = g.player.find(root);
            ASSERT_TRUE(o) << root;
            g.showAll(o);
        }
        g.player.frames(1);
        for (const char* root : {"HouseAds", "MAXAdManager/NoInternetPnl"}) {
            for (const auto& [path, t] : g.texts(root)) {
                // Only the game's name, "OK" and counts may stay in Latin letters.
                if (t == "Tricklet" || t == "OK" || digitsOnly(t) || t.empty()) continue;
                if (path == "HouseAds/Rewarded/Countdown") continue;  // checked above
                EXPECT_FALSE(ascii(t)) << path << ": \"" << t << "\" is English only";
            }
        }
    }
}

TEST(AdTexts, TheHouseAdsOfferHintsAndStagesRatherThanTheGameItself) {
    DesktopAds g("en");
    std::string all;
    for (const auto& [path, t] : g.texts("HouseAds")) all += t + "\n";
    for (const char* invite : {"Play now", "Play free", "PLAY", "Free!", "puzzles"})
        EXPECT_EQ(all.find(invite), std::string::npos) << "still sells the game: " << invite;
    EXPECT_NE(all.find("hint"), std::string::npos) << all;
    EXPECT_NE(all.find("stage"), std::string::npos) << all;
}

}  // namespace
}  // namespace tricklet
