// Stage 0's room arrows: the way-home room is only for the clear ending, so no arrow
// invites the player there, and no arrow covers what the player must see.
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "game/core/StageBase.h"
#include "tests/e2e/stage0/MainSceneFixture.h"

namespace tricklet {
namespace {

TEST(RoomArrows, Stage0OffersNoWayIntoTheEndingsRoomAndCoversNothing) {
    MainScene s;
    s.start(0);
    const std::string arrows[] = {MainScene::screen("roomMoveButtons/LBtn"),
                                  MainScene::screen("roomMoveButtons/RBtn")};
    // What the player must see in the first room, the teacher's reactions included.
    const char* mustSee[] = {
        "Room0/Teacher", "Room0/Teacher/Anger", "Room0/Teacher/Surprise", "Room0/Teacher/Question",
        "Room0/Girl",    "Room0/lockerSukima",  "Room0/ropeItem"};
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const auto& a : arrows) {
            if (!s.player.isActive(a)) continue;
            const Rect arrow = s.player.find(a)->rectTransform().worldRect();
            for (const char* thing : mustSee) {
                GameObject* o = s.player.find(s.stage(thing));
                ASSERT_TRUE(o) << thing;
                EXPECT_FALSE(arrow.overlaps(o->rectTransform().worldRect()))
                    << a << " covers " << thing;
            }
        }
        EXPECT_FALSE(s.player.isActive(MainScene::screen("roomMoveButtons/RBtn")))
            << "the way-home room is for the ending only";
    };
    check("at the start");
    ASSERT_TRUE(s.player.tap(s.stage("Room0/lockerSukima")));  // the teacher reacts
    s.player.advance(0.8f);
    check("while the teacher reacts");
    ASSERT_TRUE(s.pickUp("Room0/ropeItem"));
    check("with the rope in the bar");

    // The clear ending still goes there itself.
    ASSERT_TRUE(s.player.drag(MainScene::slot(0), s.stage("Room0/lockerSukima")));
    s.player.advance(8);
    EXPECT_EQ(s.manager().crntStagePtr() ? s.manager().crntStagePtr()->crntRoomIndex : -1, 1);
}

}  // namespace
}  // namespace tricklet
