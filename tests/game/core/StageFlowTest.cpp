#include <gtest/gtest.h>

#include "game/core/StageBase.h"
#include "tests/game/core/StageCoreFixture.h"

using namespace tricklet;

TEST(StageFlow, AFreshMainSceneShowsStageSelectWithNoStageAndAnEmptyBar) {
    StageCoreScene s;
    EXPECT_TRUE(s.player.isActive("SystemUI/StageSelectPanel"));
    EXPECT_FALSE(s.manager().HasStage());
    EXPECT_EQ(s.manager().CrntStageID(), -1);
    EXPECT_TRUE(s.manager().crntItemList.empty());
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(s.player.isActive(StageCoreScene::slot(i) + "/ItemImg"));
    // L and R keep what the scene gave them until a stage starts.
    EXPECT_TRUE(s.player.isActive(StageCoreScene::screen("RoomMoveButtons/LBtn")));
    EXPECT_TRUE(s.player.isActive(StageCoreScene::screen("RoomMoveButtons/RBtn")));
}

TEST(StageFlow, StartingAStageShowsOnlyItAndItsMission) {
    StageCoreScene s;
    s.startStage0();
    EXPECT_TRUE(s.player.logContains("stage:0 loaded."));
    EXPECT_TRUE(s.player.isActive(StageCoreScene::kStage0));
    EXPECT_TRUE(s.player.isActive(StageCoreScene::screen("MissionPanel")));
    EXPECT_EQ(s.text(StageCoreScene::screen("MissionPanel/StartStageText")), "Stage1");
    EXPECT_EQ(s.text(StageCoreScene::screen("MissionPanel/StartMissionText")), "Let's go home");

    s.manager().startStage(19);
    EXPECT_EQ(s.manager().CrntStageID(), 19);
    EXPECT_EQ(s.text(StageCoreScene::screen("TopBar/TopLeftStageText")), "Stage20");
    EXPECT_EQ(s.text(StageCoreScene::screen("TopBar/TopLeftMissionText")), "Get stuffed animal 2");
    for (int k = 0; k < 20; ++k) {
        const std::string stage =
            StageCoreScene::screen("StageArea/Stage") + (k < 10 ? "0" : "") + std::to_string(k);
        EXPECT_EQ(s.player.isActive(stage), k == 19) << stage;
    }
}

// A stage's objects exist only while it is played: none before a start, one stage after
// it, the one before gone by the next frame, and a fresh copy when the same stage starts
// again (nothing a play changed is left over).
TEST(StageFlow, OnlyTheStartedStageIsPlacedInTheStageArea) {
    StageCoreScene s;
    GameObject* area = s.player.find(StageCoreScene::screen("StageArea"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->childCount(), 0u);
    s.startStage0();
    ASSERT_EQ(area->childCount(), 1u);
    EXPECT_EQ(area->child(0)->name(), "Stage00");
    ASSERT_TRUE(s.pickUp("Room0/Rope"));
    EXPECT_FALSE(s.player.isActive(StageCoreScene::stage0("Room0/Rope")));

    s.manager().startStage(2);
    s.player.frames(1);
    ASSERT_EQ(area->childCount(), 1u);
    EXPECT_EQ(area->child(0)->name(), "Stage02");
    EXPECT_EQ(s.manager().crntStagePtr(), area->child(0)->getComponent<StageBase>());

    s.manager().startStage(0);
    s.manager().startStage(0);  // twice in one frame: the newest copy is the one found
    EXPECT_EQ(s.player.find(StageCoreScene::kStage0)->getComponent<StageBase>(),
              s.manager().crntStagePtr());
    s.player.frames(1);
    ASSERT_EQ(area->childCount(), 1u);
    EXPECT_TRUE(s.player.isActive(StageCoreScene::stage0("Room0/Rope")));
}

TEST(StageFlow, AStageOutsideTheListIsOnlyLogged) {
    StageCoreScene s;
    s.startStage0();
    ASSERT_TRUE(s.pickUp("Room0/Rope"));
    for (int bad : {20, -1}) {
        s.manager().startStage(bad);
        EXPECT_TRUE(s.player.logContains("stage[" + std::to_string(bad + 1) + "]は未実装です"));
        EXPECT_EQ(s.manager().CrntStageID(), 0);
        EXPECT_TRUE(s.player.isActive(StageCoreScene::kStage0));
        EXPECT_EQ(s.manager().crntItemList.size(), 1u);
    }
}

TEST(StageFlow, RoomPagingShowsAndHidesLAndR) {
    StageCoreScene s;
    s.manager().startStage(2);  // three rooms, starting in the first
    const std::string L = StageCoreScene::screen("RoomMoveButtons/LBtn"),
                      R = StageCoreScene::screen("RoomMoveButtons/RBtn");
    auto* stage = s.manager().crntStagePtr();
    struct Step {
        int room;
        bool l, r;
        float x;
    };
    const Step expected[] = {{0, false, true, 0}, {1, true, true, -1080}, {2, true, false, -2160}};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            ASSERT_TRUE(s.player.tap(R));
        }
        EXPECT_EQ(stage->crntRoomIndex, expected[i].room);
        EXPECT_EQ(s.player.isActive(L), expected[i].l) << "room " << i;
        EXPECT_EQ(s.player.isActive(R), expected[i].r) << "room " << i;
        EXPECT_FLOAT_EQ(stage->thisRT->anchoredPosition.x, expected[i].x);
    }
    EXPECT_EQ(s.player.sounds().count("btn"), 2);
    s.manager().changeRoom(DirType::R);  // a stage script asking past the last room
    EXPECT_EQ(stage->crntRoomIndex, 2);
    // A reset after paging shows the initial room again.
    stage->resetStage();
    EXPECT_EQ(stage->crntRoomIndex, 0);
    EXPECT_FLOAT_EQ(stage->thisRT->anchoredPosition.x, 0);

    s.manager().startStage(3);  // one room: neither button
    EXPECT_FALSE(s.player.isActive(L));
    EXPECT_FALSE(s.player.isActive(R));
}

TEST(StageFlow, ASecondStageManagerRemovesItself) {
    StageCoreScene s;
    StageManager* first = &s.manager();
    auto* copy = GameObject::create("CopyOfManager");
    copy->addComponent<StageManager>();
    s.player.frames(1);
    EXPECT_EQ(s.player.find("CopyOfManager"), nullptr);
    EXPECT_EQ(StageManager::Instance(), first);
}
