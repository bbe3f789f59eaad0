// While an ending plays touches are locked; the top bar's buttons show it.
#include <gtest/gtest.h>

#include "engine/ui/Graphics.h"
#include "tests/e2e/stage0/MainSceneFixture.h"

namespace tricklet {
namespace {

// Judges a top bar button by two things together, whether it takes input and how opaque its
// CanvasGroup is, before and during stage 0's ending. A button without a group counts as fully
// opaque here.
bool looksLive(Player& p, const std::string& path) {
    GameObject* o = p.find(path);
    auto* group = o->getComponent<CanvasGroup>();
    return o->getComponent<Button>()->isInteractable() && (!group || group->alpha > 0.99f);
}
// Stricter than the negation of looksLive: a group is required, and an alpha of 0.8 satisfies
// neither check, so a half-finished dimming fails both.
bool looksDimmed(Player& p, const std::string& path) {
    GameObject* o = p.find(path);
    auto* group = o->getComponent<CanvasGroup>();
    return !o->getComponent<Button>()->isInteractable() && group && group->alpha < 0.6f;
}

TEST(TouchLockLook, TheTopBarIsDimmedWhileTheEndingLocksTouches) {
    MainScene s;
    s.start(0);
    const std::string buttons[] = {MainScene::screen("TopBar/MenuBtn"),
                                   MainScene::screen("TopBar/HintBtn")};
    for (const auto& b : buttons) EXPECT_TRUE(looksLive(s.player, b)) << b;
    ASSERT_TRUE(s.pickUp("Room0/ropeItem"));
    ASSERT_TRUE(s.player.drag(MainScene::slot(0), s.stage("Room0/lockerSukima")));
    // Checked a few frames after the drop, while the ending still holds the lock.
    s.player.frames(3);
    ASSERT_TRUE(s.player.isActive(MainScene::screen("OverRay"))) << "the ending locks touches";
    for (const auto& b : buttons) EXPECT_TRUE(looksDimmed(s.player, b)) << b;
}

}  // namespace
}  // namespace tricklet
