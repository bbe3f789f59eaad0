// The how-to-play card as a new player sees it: "Next" looks dead while a page plays and
// live once it waits, and no button touches another or the card's border.
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/ui/Graphics.h"
#include "tests/e2e/stage0/MainSceneFixture.h"

namespace tricklet {
namespace {

// Starts stage 0 in a chosen language and waits until the how-to-play panel is open, then reads
// the state of "Next" and the place of each part on the card. The tests step through the pages by
// advancing the clock past a page's play time before they tap, so the waits and taps depend on
// their order.
struct Tutorial : MainScene {
    explicit Tutorial(const std::string& language = "en") : MainScene("Main", language) {
        start(0);
        player.advance(3.1f);  // the panel opens 3 s after the stage's first frame
    }
    Button& next() { return *player.find(tutorial("NextBtn"))->getComponent<Button>(); }
    // No CanvasGroup means nothing dims the button, so it counts as 1.
    float nextAlpha() {
        auto* group = player.find(tutorial("NextBtn"))->getComponent<CanvasGroup>();
        return group ? group->alpha : 1.f;
    }
    // The two looks leave a gap on purpose: an alpha of 0.7 is neither live nor dead, and a dead
    // button must also refuse input.
    bool nextLooksLive() { return next().isInteractable() && nextAlpha() > 0.99f; }
    bool nextLooksDead() { return !next().isInteractable() && nextAlpha() < 0.6f; }
    Rect rectOf(const std::string& part) {
        return player.find(tutorial(part))->rectTransform().worldRect();
    }
};

TEST(TutorialLook, NextIsDimmedWhileAPagePlaysAndLiveWhileItWaits) {
    Tutorial t;
    ASSERT_TRUE(t.player.isActive(MainScene::kTutorial));
    EXPECT_TRUE(t.nextLooksDead()) << "the first page is playing";
    // The results are ignored because these taps land on a dimmed button; what counts is that the
    // first page still plays on and then waits.
    for (int i = 0; i < 12; ++i) t.player.tap(MainScene::tutorial("NextBtn"));
    t.player.advance(2.2f);
    EXPECT_TRUE(t.nextLooksLive()) << "the first page waits for the player";
    ASSERT_TRUE(t.player.tap(MainScene::tutorial("NextBtn")));
    EXPECT_TRUE(t.nextLooksDead()) << "the second page plays";
    t.player.advance(2.6f);
    EXPECT_TRUE(t.nextLooksLive());
    ASSERT_TRUE(t.player.tap(MainScene::tutorial("NextBtn")));
    t.player.advance(0.3f);
    ASSERT_TRUE(t.player.tap(MainScene::tutorial("AgainBtn")));
    // One frame lets the replay's start reach the button before its look is read.
    t.player.frames(1);
    EXPECT_TRUE(t.nextLooksDead()) << "the replay plays from its first page";
}

TEST(TutorialLook, NoButtonTouchesAnotherOrTheCardsBorderAfterAgain) {
    for (const char* language : {"en", "ja", "zh-Hans"}) {
        SCOPED_TRACE(language);
        Tutorial t(language);
        t.player.advance(2.2f);
        t.player.tap(MainScene::tutorial("NextBtn"));
        t.player.advance(2.6f);
        t.player.tap(MainScene::tutorial("NextBtn"));
        t.player.advance(0.3f);
        ASSERT_TRUE(t.player.tap(MainScene::tutorial("AgainBtn")));
        t.player.advance(5);  // the replay has run to its end: every button shows at once
        const Rect card =
            t.player.find(std::string(MainScene::kTutorial) + "/Card")->rectTransform().worldRect();
        // World rects are in world units, so the margin is converted before it is compared with
        // them.
        constexpr float kMargin = 24.f / Canvas::kUnitsPerWorldUnit;  // 24 canvas units
        std::vector<std::pair<std::string, Rect>> shown;
        // Captions are measured along with the buttons, and inactive parts are left out since they
        // cover nothing.
        for (const char* b :
             {"NextBtn", "AgainBtn", "OnBtn", "CloseBtn", "Caption1", "Caption2", "Caption3"})
            if (t.player.isActive(MainScene::tutorial(b))) shown.emplace_back(b, t.rectOf(b));
        // Shows that the replay got to its end; otherwise the checks below could pass on a
        // half-filled card.
        ASSERT_TRUE(t.player.isActive(MainScene::tutorial("CloseBtn")));
        for (size_t i = 0; i < shown.size(); ++i) {
            const Rect& r = shown[i].second;
            EXPECT_GE(r.x - card.x, kMargin) << shown[i].first;
            EXPECT_GE(card.max().x - r.max().x, kMargin) << shown[i].first;
            EXPECT_GE(r.y - card.y, kMargin) << shown[i].first << " on the card's bottom border";
            // Starting at i + 1 compares each pair once and no part with itself: 4 shown parts
            // give 6 pairs.
            for (size_t k = i + 1; k < shown.size(); ++k)
                EXPECT_FALSE(r.overlaps(shown[k].second))
                    << shown[i].first << " and " << shown[k].first;
        }
    }
}

}  // namespace
}  // namespace tricklet
