// The scenes with a stage of their own (the locker variant's and the extra stage's), played as
// a player opening them alone: the stage is there on the first frame, each result panel's card
// holds just the buttons it shows, and a retry plays the scene again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "tests/e2e/stage0/MainSceneFixture.h"

namespace tricklet {
namespace {

using Play = std::function<void(MainScene&)>;

struct Case {
    const char* scene;
    const char* startBtn;                   // the stage's start button, below its room
    Play toClear;                           // failing is starting with nothing done
    std::vector<std::string> clearButtons;  // what the clear panel shows, top to bottom
    std::vector<std::string> failButtons;
};

const Case kCases[] = {
    {"StageLocker",
     "Room0/startBtn",
     [](MainScene& s) {
         ASSERT_TRUE(s.pickUp("Room0/batItem"));
         ASSERT_TRUE(s.player.drag(MainScene::slot(0), s.stage("Room0/lockerSukima")));
     },
     {"RetryBtn"},
     {"RetryBtn", "HintBtn"}},
    {"StageScopeGun",
     "Room0/startBtn",
     [](MainScene& s) {
         ASSERT_TRUE(s.pickUp("Room0/bag"));
         ASSERT_TRUE(s.pickUp("Room0/bag"));
         for (int k = 0; k < 2; ++k) {
             ASSERT_TRUE(s.player.drag(MainScene::slot(0), s.stage("Room0/boy")));
             s.player.advance(0.7f);
         }
     },
     {"RetryBtn"},
     {"RetryBtn"}},
};

// The panel's active buttons, by name, top to bottom, all inside its card; and the card ends
// close below the last of them (no room left for buttons it does not show).
void expectCardHolds(MainScene& s, const std::string& panel,
                     const std::vector<std::string>& expected) {
    GameObject* root = s.player.find(panel);
    ASSERT_TRUE(root && root->activeInHierarchy()) << panel;
    const Rect card = s.player.find(panel + "/Card")->rectTransform().worldRect();
    std::vector<std::pair<float, std::string>> shown;
    float lowest = card.max().y, buttonHeight = 0;
    for (const auto& child : root->children()) {
        if (!child->activeInHierarchy() || !child->getComponent<Button>()) continue;
        const Rect r = child->rectTransform().worldRect();
        EXPECT_TRUE(card.contains(r.min()) && card.contains(r.max()))
            << child->name() << " lies outside the card";
        shown.emplace_back(r.center().y, child->name());
        if (r.min().y < lowest) {
            lowest = r.min().y;
            buttonHeight = r.height;
        }
    }
    std::sort(shown.begin(), shown.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<std::string> names;
    for (auto& [y, name] : shown) names.push_back(name);
    EXPECT_EQ(names, expected) << panel;
    // The main scene's cards keep about half a button's height under their last button.
    EXPECT_LT(lowest - card.min().y, buttonHeight) << panel << ": empty card below the buttons";
}

TEST(OwnStageScene, OpenedAloneItPlaysItsStageAndItsPanelsFitWhatTheyShow) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.scene);
        {
            MainScene s(c.scene);  // one frame, no stage started by hand
            ASSERT_TRUE(s.manager().HasStage()) << "an empty screen";
            EXPECT_TRUE(s.player.isActive(s.stage("Room0")));
            s.player.advance(3.5f);  // the mission banner goes by itself
            ASSERT_TRUE(s.player.tap(s.stage(c.startBtn)));
            s.player.advance(8.0f);
            expectCardHolds(s, "Panel/SafeArea/GameOverPanel", c.failButtons);

            ASSERT_TRUE(s.player.tap("Panel/SafeArea/GameOverPanel/RetryBtn"));
            s.player.advance(4.0f);
            ASSERT_TRUE(s.manager().HasStage());
            EXPECT_FALSE(s.player.isActive("Panel/SafeArea/GameOverPanel"));
            EXPECT_TRUE(s.player.isActive(s.stage(c.startBtn))) << "played again from the start";
        }
        MainScene s(c.scene);
        s.player.advance(3.5f);
        c.toClear(s);
        ASSERT_TRUE(s.player.tap(s.stage(c.startBtn)));
        s.player.advance(8.0f);
        expectCardHolds(s, "Panel/SafeArea/ClearPanel", c.clearButtons);
    }
}

}  // namespace
}  // namespace tricklet
