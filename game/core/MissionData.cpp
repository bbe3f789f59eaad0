/*
 * Holds the stage goals in a list built at the first call and shared by reference from then on.
 */
#include "game/core/MissionData.h"

namespace tricklet {

const std::vector<MissionData>& MissionData::table() {
    // Each row fills stage, ja, en and zh in the order the class declares them; swapping two of
    // the text members there would swap the languages with no compile error. Row n holds stage n,
    // from 0 to 19, so a new stage belongs at the end.
    static const std::vector<MissionData> missions = {
        {0, "家に帰ろう", "Let's go home", "我们回家吧"},
        {1, "花を咲かそう", "Make flowers bloom", "制作鲜花盛开"},
        {2, "魚を釣ろう", "Let's Fish", "我们去钓鱼吧"},
        {3, "全部食べよう", "Eat all", "全部吃掉"},
        {4, "ピンを倒そう", "Knock down the pins", "打掉针"},
        {5, "怒られちゃった！", "Get yelled!", "获得大叫！"},
        {6, "薪割りをしよう", "Chop the wood", "砍木头"},
        {7, "正解を当てよう", "Correct answer", "正确答案"},
        {8, "ぐっすり眠ろう", "Sleep well", "睡得好"},
        {9, "猫を助けよう", "Help cat", "帮助猫"},
        {10, "家に帰ろう2", "Let's go home 2", "我们回家吧2"},
        {11, "キレイになろう", "Dress up", "打扮"},
        {12, "100メートル走", "100m run", "100m跑中"},
        {13, "ぬいぐるみを取ろう", "Get stuffed animal", "获取毛绒动物"},
        {14, "仕返ししよう", "Get back", "回来"},
        {15, "ピンを倒そう2", "Knock down the pins 2", "击倒销2"},
        {16, "チョコを渡そう", "Give chocolate", "给巧克力"},
        {17, "まちがいさがし", "Find the difference", "找到差异"},
        {18, "セーターを編もう", "Knit a sweater", "毛衣"},
        {19, "ぬいぐるみを取ろう2", "Get stuffed animal 2", "获取毛绒动物2"},
    };
    return missions;
}

}  // namespace tricklet
