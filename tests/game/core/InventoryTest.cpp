/*
 * Plays the item bar through taps and drags: picking up, filling the bar, dropping items on
 * objects and removing them. The manager's crntItemList is the ordered record, and the slots on
 * screen must match it from left to right. The drag tests also watch a separate picture,
 * DraggedItemImg, whose life differs from the drag's: a refused item's picture outlasts the drag,
 * while an accepted one's is gone before the drop handlers finish.
 */
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "game/core/GetItemPanelCtrl.h"
#include "game/core/ItemBtnCtrl.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "tests/game/core/StageCoreFixture.h"

using namespace tricklet;

namespace {
// Holds the three things of the first room, in the order that sets their slots: rope 0, key 1,
// broom 2. fillTheBar adds the ball and the bait to reach five.
const char* kFive[] = {"Room0/Rope", "Room0/Key", "Room0/Broom"};

// Picks up the three things of the first room and two of the second.
void fillTheBar(StageCoreScene& s) {
    for (const char* p : kFive) ASSERT_TRUE(s.pickUp(p)) << p;
    ASSERT_TRUE(s.player.tap(StageCoreScene::screen("RoomMoveButtons/RBtn")));
    ASSERT_TRUE(s.pickUp("Room1/Ball"));
    ASSERT_TRUE(s.pickUp("Room1/Bait"));
}

// The slot's picture has alpha 0 while its item is being dragged and 1 when it is at rest, so this
// tells whether the player sees the item in the bar.
float itemAlpha(StageCoreScene& s, int slot) {
    return s.player.find(StageCoreScene::slot(slot) + "/ItemImg")->getComponent<Image>()->color.a;
}
}  // namespace

TEST(Inventory, ASixthItemDoesNotFitAndTheMessageSpeaksTheDevicesLanguage) {
    // All three Chinese codes give the same message here, and a language with no text of its own,
    // such as German, gets the English one.
    struct Case {
        const char* lang;
        const char* message;
    } cases[] = {{"ja", "持ち物がいっぱいです"}, {"zh-Hans", "过多的物品。"},
                 {"zh", "过多的物品。"},         {"zh-Hant", "过多的物品。"},
                 {"en", "Too many items."},      {"de", "Too many items."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        // The language is chosen when the scene is built, so every case needs a scene of its own.
        StageCoreScene s(c.lang);
        s.startStage0();
        fillTheBar(s);
        ASSERT_EQ(s.manager().crntItemList.size(), 5u);
        ASSERT_TRUE(s.player.tap(StageCoreScene::stage0("Room1/Bat")));
        EXPECT_TRUE(s.player.isActive(StageCoreScene::screen("CommonOkPanel")));
        EXPECT_FALSE(s.player.isActive(StageCoreScene::screen("GetItemPanel")));
        EXPECT_EQ(s.text(StageCoreScene::screen("CommonOkPanel/MessageText")), c.message);
        EXPECT_TRUE(s.player.isActive(StageCoreScene::stage0("Room1/Bat")))
            << "the bat stays to be picked up later";
        EXPECT_EQ(s.manager().crntItemList.size(), 5u);
        ASSERT_TRUE(s.player.tap(StageCoreScene::screen("CommonOkPanel/CloseBtn")));
        EXPECT_FALSE(s.player.isActive(StageCoreScene::screen("CommonOkPanel")));

        // Once an item is used, the same tap picks the bat up.
        s.manager().removeItem(s.manager().crntItemList[0]);
        EXPECT_TRUE(s.pickUp("Room1/Bat"));
        EXPECT_FALSE(s.player.isActive(StageCoreScene::stage0("Room1/Bat")));
    }
}

TEST(Inventory, UsingTheSecondOfFourItemsMovesTheOthersLeft) {
    StageCoreScene s;
    s.startStage0();
    for (const char* p : kFive) ASSERT_TRUE(s.pickUp(p));
    ASSERT_TRUE(s.player.tap(StageCoreScene::screen("RoomMoveButtons/RBtn")));
    ASSERT_TRUE(s.pickUp("Room1/Ball"));
    // A reference to the live list, so the size checked after the drag is the new one. The items
    // are copied out first because their indexes change: the broom goes from 2 to 1 and the ball
    // from 3 to 2.
    auto& bar = s.manager().crntItemList;
    ASSERT_EQ(bar.size(), 4u);
    const ItemPtr rope = bar[0], broom = bar[2], ball = bar[3];
    // Makes sure the key is in slot 1, the slot dragged to the door below.
    ASSERT_EQ(bar[1]->itemID, 32);

    ASSERT_TRUE(s.player.drag(StageCoreScene::slot(1), StageCoreScene::stage0("Room1/Door")));
    ASSERT_EQ(bar.size(), 3u);
    auto slotItem = [&](int i) {
        return s.player.find(StageCoreScene::slot(i))->getComponent<ItemBtnCtrl>()->thisItem;
    };
    EXPECT_EQ(slotItem(0), rope);
    EXPECT_EQ(slotItem(1), broom);
    EXPECT_EQ(slotItem(2), ball);
    EXPECT_EQ(slotItem(3), nullptr);
    EXPECT_FALSE(s.player.isActive(StageCoreScene::slot(3) + "/ItemImg"));
    // Dragging the key made slot 1 transparent. The broom now uses that same image, so it would be
    // invisible if the alpha were not set back.
    EXPECT_FLOAT_EQ(itemAlpha(s, 1), 1) << "the item that moved into the dragged slot is visible";
}

// A drop that brings no item reaches no handler at all, so a handler that acts before it
// looks at the item (hides itself, plays a sound) cannot be fooled by an empty hand.
TEST(Inventory, ADragThatCarriesNoItemDropsNothing) {
    StageCoreScene s;
    s.startStage0();
    ASSERT_TRUE(s.pickUp("Room0/Key"));
    ASSERT_TRUE(s.player.tap(StageCoreScene::screen("RoomMoveButtons/RBtn")));
    auto* door =
        s.player.find(StageCoreScene::stage0("Room1/Door"))->getComponent<RoomObjBtnCtrl>();
    int drops = 0;
    door->OnDropItem().subscribe([&] { ++drops; });
    // The key is the only item and sits in slot 0, so slot 3 is empty.
    auto at = s.player.aimAt(StageCoreScene::slot(3));
    auto doorAt = s.player.aimAt(StageCoreScene::stage0("Room1/Door"));
    ASSERT_TRUE(at && doorAt);
    s.player.pressAt(*at);
    // The pointer moves 200 units with the button held, far enough to look like a drag, yet
    // neither a picture nor a drag item may appear.
    s.player.moveTo(*at + Vec2{0, 200});
    EXPECT_FALSE(s.player.isActive(StageCoreScene::screen("DraggedItemImg")));
    EXPECT_FALSE(s.manager().HasDragItem());
    s.player.moveTo(*doorAt);
    s.player.releaseAt(*doorAt);
    EXPECT_EQ(drops, 0) << "a drag from an empty slot";
    EXPECT_EQ(s.manager().crntItemList.size(), 1u) << "the door took nothing";
    EXPECT_EQ(s.player.sounds().count("openlocker"), 0);
    EXPECT_FALSE(s.player.isActive(StageCoreScene::screen("OverlayPanel")));

    // The same subscription now counts a real drop, which shows that the zero above did not come
    // from a listener that never hears anything.
    ASSERT_TRUE(s.player.drag(StageCoreScene::slot(0), StageCoreScene::stage0("Room1/Door")));
    EXPECT_EQ(drops, 1) << "the key's own drop arrives";
}

TEST(Inventory, AnItemTheObjectDoesNotTakeStaysAndGlidesBackToItsSlot) {
    StageCoreScene s;
    s.startStage0();
    ASSERT_TRUE(s.pickUp("Room0/Rope"));
    ASSERT_TRUE(s.player.tap(StageCoreScene::screen("RoomMoveButtons/RBtn")));
    auto from = s.player.aimAt(StageCoreScene::slot(0));
    auto door = s.player.aimAt(StageCoreScene::stage0("Room1/Door"));
    s.player.pressAt(*from);
    s.player.moveTo(*from + Vec2{0, 100});
    s.player.moveTo(*door);
    EXPECT_TRUE(s.player.isActive(StageCoreScene::screen("DraggedItemImg")));
    EXPECT_FLOAT_EQ(itemAlpha(s, 0), 0) << "lifted out of its slot while dragged";
    EXPECT_TRUE(s.player.logContains("item21をドラッグしました"));
    s.player.releaseAt(*door);
    EXPECT_EQ(s.manager().crntItemList.size(), 1u);
    EXPECT_FLOAT_EQ(itemAlpha(s, 0), 1);
    // The manager forgets the drag on release, while the picture is still on screen; code that
    // asks whether a drag is going on must not go by the picture.
    EXPECT_FALSE(s.manager().HasDragItem()) << "the drag is over at once";
    // The picture does not jump: it glides from where it was let go back to the slot.
    GameObject* picture = s.player.find(StageCoreScene::screen("DraggedItemImg"));
    ASSERT_TRUE(picture->activeSelf());
    const Vec2 slotAt = s.player.find(StageCoreScene::slot(0))->rectTransform().position();
    // The distance to the slot measures the glide. It must have shrunk after 0.08 s without
    // reaching zero, and after 0.33 s in all the picture must be hidden.
    const float before = (picture->rectTransform().position() - slotAt).length();
    s.player.advance(0.08f);
    ASSERT_TRUE(picture->activeSelf()) << "still on its way";
    const float midway = (picture->rectTransform().position() - slotAt).length();
    EXPECT_LT(midway, before);
    EXPECT_GT(midway, 0.05f);
    s.player.advance(0.25f);
    EXPECT_FALSE(s.player.isActive(StageCoreScene::screen("DraggedItemImg")));
}

TEST(Inventory, AnAcceptedDropHidesTheDragPictureAtOnce) {
    StageCoreScene s;
    s.startStage0();
    ASSERT_TRUE(s.pickUp("Room0/Key"));
    ASSERT_TRUE(s.player.tap(StageCoreScene::screen("RoomMoveButtons/RBtn")));
    // Starts as true so that the test also fails if the handler is never called.
    bool seenDuringDrop = true;
    auto* door =
        s.player.find(StageCoreScene::stage0("Room1/Door"))->getComponent<RoomObjBtnCtrl>();
    // Subscribed after the stage script: runs right after its handler, before the drag ends.
    door->OnDropItem().subscribe([&] {
        seenDuringDrop = s.player.isActive(StageCoreScene::screen("DraggedItemImg"));
        // The manager has already let go of the item when handlers run, so a handler cannot use
        // HasDragItem to learn what was dropped.
        EXPECT_FALSE(s.manager().HasDragItem());
    });
    ASSERT_TRUE(s.player.drag(StageCoreScene::slot(0), StageCoreScene::stage0("Room1/Door")));
    EXPECT_FALSE(seenDuringDrop);
    EXPECT_TRUE(s.manager().crntItemList.empty());
    EXPECT_EQ(s.player.sounds().count("openlocker"), 1);
}

TEST(Inventory, ItemsShowTheirTablesAnglesAndSizes) {
    StageCoreScene s;
    s.startStage0();
    auto& m = s.manager();
    // addItem fills the bar directly, without a tap on a room object, so IDs that do not lie in
    // this stage can be tried. Slots follow the order of the calls: 29, 2, 40.
    m.addItem(29);
    m.addItem(2);
    m.addItem(40);  // not in the table (and no picture): defaults and the fallback picture
    auto* slot0 = s.player.find(StageCoreScene::slot(0))->getComponent<ItemBtnCtrl>();
    auto* slot1 = s.player.find(StageCoreScene::slot(1))->getComponent<ItemBtnCtrl>();
    auto* slot2 = s.player.find(StageCoreScene::slot(2))->getComponent<ItemBtnCtrl>();
    EXPECT_FLOAT_EQ(slot0->thisRT->rotation, 5);
    EXPECT_FLOAT_EQ(slot0->thisRT->localScale.x, 1);
    EXPECT_FLOAT_EQ(slot1->thisRT->rotation, -45);
    EXPECT_FLOAT_EQ(slot1->thisRT->localScale.x, 1.2f);
    EXPECT_EQ(slot1->itemImg->sprite, "icon:broom");
    EXPECT_FLOAT_EQ(slot2->thisRT->rotation, 0);
    EXPECT_EQ(slot2->itemImg->sprite, "icon:white_question_mark");
    EXPECT_EQ(m.crntItemList[2]->itemName, "item40");
    // The get-item panel shows the last pick-up at its own scale.
    auto* panelImg = s.player.find(StageCoreScene::screen("GetItemPanel/ItemImg"));
    // The last item added is 40, which has no row, hence scale 1. Adding 29 again switches the
    // panel to that item's 0.8, though its scale in the slot is 1.
    EXPECT_FLOAT_EQ(panelImg->rectTransform().localScale.x, 1);
    m.addItem(29);
    EXPECT_FLOAT_EQ(panelImg->rectTransform().localScale.x, 0.8f);
    EXPECT_FLOAT_EQ(panelImg->rectTransform().rotation, 5);
    // One sound for each of the four addItem calls, the unknown ID included.
    EXPECT_EQ(s.player.sounds().count("getitem"), 4);
    // Two records of one ID are two items: removing one leaves the other.
    ItemPtr firstBat = m.crntItemList[0];
    // Removal goes by the record and hasItem by the ID: of four items three remain, and the second
    // 29 still answers for its ID.
    m.removeItem(firstBat);
    EXPECT_TRUE(m.hasItem(29));
    EXPECT_EQ(m.crntItemList.size(), 3u);
    m.removeItem(firstBat);  // not in the bar any more: only refreshes
    EXPECT_EQ(m.crntItemList.size(), 3u);
}

TEST(Inventory, TheGetItemPanelReportsWhetherItIsShowing) {
    StageCoreScene s;
    s.startStage0();
    std::vector<bool> seen;
    auto* panel =
        s.player.find(StageCoreScene::screen("GetItemPanel"))->getComponent<GetItemPanelCtrl>();
    // The first false is the current value, delivered on subscribing. The pick-up then adds true
    // as the panel opens and false as it closes.
    panel->isShowing.subscribe([&](bool v) { seen.push_back(v); });
    ASSERT_TRUE(s.pickUp("Room0/Rope"));
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(s.player.sounds().count("btn"), 1);
}
