// Using an item without dragging: a tap on its slot selects it, the next tap on a room
// object uses it there as a drop would, and anything else lets the selection go.
#include <gtest/gtest.h>

#include "game/core/DirType.h"
#include "tests/e2e/stage0/MainSceneFixture.h"

namespace tricklet {
namespace {

struct Stage0 : MainScene {
    Stage0() {
        start(0);
        EXPECT_TRUE(pickUp("Room0/ropeItem"));
    }
    bool highlighted(int slotIndex) { return player.isActive(slot(slotIndex) + "/Selected"); }
    bool ropeTied() { return player.isActive(stage("Room0/RopeLocker")); }
};

TEST(TapToUse, TappingTheRopesSlotThenTheGapClearsStage0) {
    Stage0 s;
    ASSERT_TRUE(s.player.tap(MainScene::slot(0)));
    EXPECT_TRUE(s.highlighted(0)) << "the selected item is shown";
    EXPECT_TRUE(s.manager().HasSelectedItem());

    ASSERT_TRUE(s.player.tap(s.stage("Room0/lockerSukima")));
    EXPECT_TRUE(s.ropeTied()) << "delivered as the rope's drop";
    EXPECT_TRUE(s.manager().crntItemList.empty()) << "and consumed like one";
    EXPECT_FALSE(s.animator().isName(0, "sukima")) << "not as a tap on the gap";
    EXPECT_FALSE(s.manager().HasSelectedItem());
    EXPECT_FALSE(s.manager().HasDragItem());
    EXPECT_FALSE(s.highlighted(0));

    s.player.advance(8);
    EXPECT_TRUE(s.player.isActive("Panel/SafeArea/ClearPanel")) << "the clear ending played";
}

TEST(TapToUse, TheSameSlotAnEmptySpotOrARoomChangeLetsTheSelectionGo) {
    struct Case {
        const char* what;
        bool (*letGo)(Stage0&);
    } cases[] = {
        {"the same slot again", [](Stage0& s) { return s.player.tap(MainScene::slot(0)); }},
        {"an empty slot", [](Stage0& s) { return s.player.tap(MainScene::slot(3)); }},
        {"an empty spot in the room",
         [](Stage0& s) { return s.player.tap(s.stage("Room0/Teacher")); }},
        // Stage 0 offers no arrow (its second room is the ending's), so the room changes
        // as an animation changes it.
        {"a room change",
         [](Stage0& s) {
             s.manager().changeRoom(DirType::R);
             s.player.advance(1);
             s.manager().changeRoom(DirType::L);
             return true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stage0 s;
        ASSERT_TRUE(s.player.tap(MainScene::slot(0)));
        ASSERT_TRUE(s.highlighted(0));
        ASSERT_TRUE(c.letGo(s)) << s.player.lastError();
        s.player.advance(1);
        EXPECT_FALSE(s.manager().HasSelectedItem());
        EXPECT_FALSE(s.highlighted(0));
        // The next tap on the gap is a plain tap again; the rope stays in the bar.
        ASSERT_TRUE(s.player.tap(s.stage("Room0/lockerSukima")));
        EXPECT_FALSE(s.ropeTied());
        EXPECT_EQ(s.manager().crntItemList.size(), 1u);
    }
}

TEST(TapToUse, DraggingStillWorksAndEndsASelection) {
    Stage0 s;
    ASSERT_TRUE(s.player.tap(MainScene::slot(0)));
    ASSERT_TRUE(s.player.drag(MainScene::slot(0), s.stage("Room0/lockerSukima")));
    EXPECT_TRUE(s.ropeTied());
    EXPECT_FALSE(s.manager().HasSelectedItem());
}

}  // namespace
}  // namespace tricklet
