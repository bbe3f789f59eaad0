/*
 * Checks what keeps a tap from reaching a stage's objects. OverlayPanel is raised by
 * setOverlayPanel and lowered by animDone, while OverRay follows the stage's animator state and
 * hides the paging buttons as well. A room object can also be hidden by itself. Picking up the
 * rope is the probe throughout: an empty item list means the tap was stopped.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"
#include "tests/game/core/StageCoreFixture.h"

using namespace tricklet;

TEST(TouchLock, TheOverlayBlocksTapsUntilTheNextAnimDone) {
    StageCoreScene s;
    s.startStage0();
    s.manager().setOverlayPanel(true);
    // The tap counts as made even though the overlay catches it, so the proof lies in the panel
    // and the item list, not in this result.
    ASSERT_TRUE(s.player.tap(StageCoreScene::stage0("Room0/Rope")));
    EXPECT_FALSE(s.player.isActive(StageCoreScene::screen("GetItemPanel")));
    EXPECT_TRUE(s.manager().crntItemList.empty());
    // Whatever the name, animDone lowers it.
    std::vector<std::string> heard;
    auto* stage = s.manager().crntStagePtr();
    stage->OnAnimDone().subscribe([&](std::string n) { heard.push_back(n); });
    stage->animDone("nobodyListens");
    EXPECT_FALSE(s.player.isActive(StageCoreScene::screen("OverlayPanel")));
    EXPECT_EQ(heard, (std::vector<std::string>{"nobodyListens"}));
    EXPECT_TRUE(s.pickUp("Room0/Rope"));
}

TEST(TouchLock, AnAnimatorStateThatForbidsTouchesBlocksTheStageAndHidesPaging) {
    StageCoreScene s;
    s.startStage0();
    const std::string paging = StageCoreScene::screen("RoomMoveButtons");
    EXPECT_TRUE(s.player.isActive(paging));
    EXPECT_FALSE(s.player.isActive(StageCoreScene::screen("OverRay")));
    ASSERT_TRUE(s.player.tap(StageCoreScene::stage0("Room0/Lever")));
    EXPECT_EQ(s.player.find(StageCoreScene::kStage0)->getComponent<Animator>()->currentStateName(),
              "Fall");
    EXPECT_TRUE(s.player.isActive(StageCoreScene::screen("OverRay")));
    EXPECT_FALSE(s.player.isActive(paging));
    ASSERT_TRUE(s.player.tap(StageCoreScene::stage0("Room0/Rope")));
    EXPECT_TRUE(s.manager().crntItemList.empty()) << "the blocker caught the tap";

    // A state that allows touches again lifts the lock; L and R are as updateLRBtns left them.
    s.player.find(StageCoreScene::kStage0)->getComponent<Animator>()->setTrigger("calm");
    // The trigger needs a frame before the new state and the lifted lock can be seen.
    s.player.frames(1);
    EXPECT_FALSE(s.player.isActive(StageCoreScene::screen("OverRay")));
    EXPECT_TRUE(s.player.isActive(paging));
    EXPECT_FALSE(s.player.isActive(StageCoreScene::screen("RoomMoveButtons/LBtn")));
    EXPECT_TRUE(s.player.isActive(StageCoreScene::screen("RoomMoveButtons/RBtn")));
    EXPECT_TRUE(s.pickUp("Room0/Rope"));
}

TEST(TouchLock, AHiddenRoomObjectIgnoresTapsUntilShownAgain) {
    StageCoreScene s;
    s.startStage0();
    auto* rope =
        s.player.find(StageCoreScene::stage0("Room0/Rope"))->getComponent<RoomObjBtnCtrl>();
    int downs = 0;
    rope->OnDown().subscribe([&] { ++downs; });
    // The point is taken while the rope is still shown, then reused for the tap on the hidden rope
    // and for the press.
    const auto at = s.player.aimAt(StageCoreScene::stage0("Room0/Rope"));
    rope->hide();
    s.player.tapAt(*at);
    EXPECT_TRUE(s.manager().crntItemList.empty());
    rope->show();
    // A press that slides off the object is a press but no tap.
    s.player.pressAt(*at);
    s.player.moveTo(*at + Vec2{0, 400});
    s.player.release();
    // Only the press after show() is counted; the tap on the hidden rope raised no down event
    // either.
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(s.manager().crntItemList.empty());
    EXPECT_TRUE(s.pickUp("Room0/Rope"));
}
