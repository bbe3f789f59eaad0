// The game-speed control: its list of speeds, its label, and a speed that ends with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphics.h"
#include "game/fx/SpeedManager.h"
#include "tests/support/Player.h"

namespace tricklet {
namespace {

// Three speed controls (speed lists [1, 2], [1, 1.5, 3] and an empty one), each with a label.
struct SpeedScene {
    static constexpr const char* kScene = TRICKLET_TEST_DIR "/fixtures/fx/SpeedControls.json";

    explicit SpeedScene(std::string language = "en")
        : player([&] {
              Player::Options o;
              o.language = language;
              return o;
          }()) {
        Time::setTimeScale(3);  // whatever an earlier screen left
        player.loadScene(kScene);
        player.frames(1);
    }
    SpeedManager& manager(const std::string& name) {
        return *player.find("Canvas/" + name)->getComponent<SpeedManager>();
    }
    std::string label(const std::string& name) {
        return player.find("Canvas/" + name + "/Label")->getComponent<Text>()->text;
    }

    Player player;
};

TEST(SpeedManager, EachChangeStepsToTheNextSpeedOfTheListAndLabelsIt) {
    struct Case {
        const char* control;
        std::vector<float> scales;  // after each ChangeSpeed()
        std::vector<std::string> labels;
    } cases[] = {
        // Two entries: the first change selects the second, the next the first again.
        {"Two", {2, 1, 2}, {"2x speed", "1x speed", "2x speed"}},
        {"Three", {1.5f, 3, 1}, {"1.5x speed", "3x speed", "1x speed"}},
        // No speeds at all: nothing changes, and nothing divides by zero.
        {"None", {1, 1}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        SpeedScene s;
        EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "a scene holding a speed control starts at 1";
        for (size_t i = 0; i < c.scales.size(); ++i) {
            s.manager(c.control).ChangeSpeed();
            EXPECT_FLOAT_EQ(Time::timeScale(), c.scales[i]) << "change " << i + 1;
            EXPECT_EQ(s.label(c.control), c.labels[i]) << "change " << i + 1;
        }
    }
}

TEST(SpeedManager, TheLabelIsWrittenInTheDevicesLanguage) {
    for (auto [lang, label] : {std::pair{"ja", "2倍速"}, {"zh", "2倍速"}, {"en", "2x speed"}}) {
        SCOPED_TRACE(lang);
        SpeedScene s(lang);
        s.manager("Two").ChangeSpeed();
        EXPECT_EQ(s.label("Two"), label);
    }
}

TEST(SpeedManager, ASpeedItSetEndsWhenItsObjectIsSwitchedOffOrDestroyed) {
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "switched off");
        SpeedScene s;
        s.manager("Two").ChangeSpeed();
        ASSERT_FLOAT_EQ(Time::timeScale(), 2);
        // Switching off a control that never changed the speed leaves the other's speed.
        s.player.find("Canvas/Three")->setActive(false);
        s.player.frames(1);
        EXPECT_FLOAT_EQ(Time::timeScale(), 2);

        GameObject* two = s.player.find("Canvas/Two");
        if (destroyed)
            destroy(two);
        else
            two->setActive(false);
        s.player.frames(1);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
        // Game time now runs with real time again.
        const double before = Time::time();
        s.player.advance(1.0f);
        EXPECT_NEAR(Time::time() - before, 1.0, 1e-4);
    }
}

TEST(SpeedManager, ResetGoesBackToNormalSpeedAndStartsTheListOver) {
    SpeedScene s;
    SpeedManager& m = s.manager("Three");
    m.ChangeSpeed();
    m.ChangeSpeed();
    ASSERT_FLOAT_EQ(Time::timeScale(), 3);
    m.resetSpeed();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(s.label("Three"), "1x speed");
    m.ChangeSpeed();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f) << "the list starts over from its first entry";
}

}  // namespace
}  // namespace tricklet
