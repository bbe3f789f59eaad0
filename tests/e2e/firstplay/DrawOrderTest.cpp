// What is drawn over what on stage 0: the drag hint glides above the room and the item bar,
// and below every panel that can open while it runs.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/UiTree.h"
#include "tests/e2e/stage0/MainSceneFixture.h"

namespace tricklet {
namespace {

bool below(const GameObject& o, const std::string& path) {
    const std::string p = o.path();
    return p == path || p.rfind(path + "/", 0) == 0;
}

// Where the first and the last graphic under `path` come in the drawing order (-1: none).
std::pair<int, int> span(const std::vector<UiEntry>& ui, const std::string& path) {
    int first = -1, last = -1;
    for (int i = 0; i < static_cast<int>(ui.size()); ++i)
        if (below(ui[i].graphic->gameObject(), path)) {
            if (first < 0) first = i;
            last = i;
        }
    return {first, last};
}

TEST(DrawOrder, TheDragHintIsAboveTheRoomAndTheBarAndBelowEveryPanel) {
    MainScene s;
    s.start(0);
    ASSERT_TRUE(s.player.tap(s.stage("Room0/ropeItem")));
    s.player.advance(3.f);  // the hint is out on its first glide; the get-item panel is open
    const std::string hint = s.stage("Room0/DragDropTutoObj");
    ASSERT_TRUE(s.player.isActive(hint));
    ASSERT_TRUE(s.player.isActive(MainScene::screen("GetItemPanel")));

    const char* panels[] = {
        "Panel/SafeArea/StageScreen/GetItemPanel",
        "Panel/SafeArea/StageScreen/CommonOkPanel",
        "Panel/SafeArea/MenuPanel",
        "Panel/SafeArea/HintListPanel",
        "Panel/SafeArea/HintPanel",
        "Panel/SafeArea/TutorialPanel",
        "Panel/SafeArea/ClearPanel",
        "Panel/SafeArea/NoZaikoPanel",
    };
    for (const char* panel : panels) s.player.find(panel)->setActive(true);
    std::vector<UiEntry> ui;
    collectUi(ui);
    const auto [hintFirst, hintLast] = span(ui, hint);
    ASSERT_GE(hintFirst, 0);
    for (const char* under : {"Panel/SafeArea/StageScreen/StageArea/Stage00/Room0/Locker",
                              "Panel/SafeArea/StageScreen/StageArea/Stage00/Room0/Teacher",
                              "Panel/SafeArea/StageScreen/ItemBar"}) {
        SCOPED_TRACE(under);
        const auto [first, last] = span(ui, under);
        ASSERT_GE(first, 0);
        EXPECT_LT(last, hintFirst) << "drawn over the hint";
    }
    for (const char* panel : panels) {
        SCOPED_TRACE(panel);
        const auto [first, last] = span(ui, panel);
        ASSERT_GE(first, 0);
        EXPECT_GT(first, hintLast) << "the hint is drawn over it";
    }
}

}  // namespace
}  // namespace tricklet
