/*
 * Checks how the device language picks the texts, mission names and pictures that the player sees.
 * Two rules exist side by side: textLanguage serves messages given in three languages, and
 * tableLanguage serves the mission table. They part ways on plain Chinese, so one screen can show
 * both Chinese and English. The last test follows the localization components from their fields to
 * the text and image they change.
 */
#include <gtest/gtest.h>

#include "game/core/LanguageRule.h"
#include "game/fx/LocalizeImg.h"
#include "game/fx/LocalizeUGUIText.h"
#include "tests/game/core/StageCoreFixture.h"

using namespace tricklet;

// Plain Chinese is the row to watch: it counts as Chinese for texts but as English for tables,
// while the simplified and traditional forms are Chinese in both. Merging the two functions would
// break it.
TEST(Language, TheTwoFormsOfTheRule) {
    struct Case {
        SystemLanguage lang;
        TextLanguage text;
        TableLanguage table;
    } cases[] = {
        {SystemLanguage::Japanese, TextLanguage::Japanese, TableLanguage::Ja},
        {SystemLanguage::ChineseSimplified, TextLanguage::Chinese, TableLanguage::Zh},
        {SystemLanguage::ChineseTraditional, TextLanguage::Chinese, TableLanguage::Zh},
        {SystemLanguage::Chinese, TextLanguage::Chinese, TableLanguage::En},
        {SystemLanguage::German, TextLanguage::English, TableLanguage::En},
        {SystemLanguage::English, TextLanguage::English, TableLanguage::En},
        {SystemLanguage::Korean, TextLanguage::English, TableLanguage::En},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textLanguage(c.lang), c.text) << toString(c.lang);
        EXPECT_EQ(tableLanguage(c.lang), c.table) << toString(c.lang);
    }
}

// The "zh" row shows both rules at once, with an English mission beside a Chinese message.
TEST(Language, MissionsFollowTheTableFormOfTheRule) {
    struct Case {
        const char* lang;
        int stage;
        const char* mission;
        const char* full;
    } cases[] = {
        {"de", 1, "Make flowers bloom", "Too many items."},
        {"zh", 0, "Let's go home", "过多的物品。"},
        {"zh-Hant", 0, "我们回家吧", "过多的物品。"},
        {"ja", 12, "100メートル走", "持ち物がいっぱいです"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        StageCoreScene s(c.lang);
        s.manager().startStage(c.stage);
        EXPECT_EQ(s.text(StageCoreScene::screen("TopBar/TopLeftMissionText")), c.mission);
        // Stages are numbered from 0 in code and from 1 on screen, so stage 12 reads Stage13.
        EXPECT_EQ(s.text(StageCoreScene::screen("TopBar/TopLeftStageText")),
                  "Stage" + std::to_string(c.stage + 1));
        EXPECT_EQ(localText("持ち物がいっぱいです", "过多的物品。", "Too many items."), c.full);
        // A stage number with no mission gives an empty string instead of failing.
        EXPECT_EQ(s.manager().GetMissionString(20), "");
    }
}

namespace {
// A text and an image with their localization components, made as a scene would make them.
struct Localized {
    Text* text = nullptr;
    Image* image = nullptr;
};
// Despite its name, the flag leaves the Chinese text in place; it leaves out the font sizes, the
// margin and the Chinese picture.
Localized makeLocalized(Player& player, bool onlyJapaneseText) {
    Localized out;
    auto* t = GameObject::create("Label", player.find("Canvas"));
    out.text = t->addComponent<Text>();
    out.text->text = "Retry";
    out.text->fontSize = 40;
    // The raw pointer allows the fields to be filled in before the object receives the component.
    // Ownership goes back into a unique_ptr at addComponent below.
    auto* loc = std::make_unique<LocalizeUGUIText>().release();
    loc->japaneseText = "もう一度";
    loc->chineseText = "重试";
    if (!onlyJapaneseText) {
        loc->japaneseFontSize = 52;
        loc->chineseFontSize = 48;
        loc->chineseMargin = 0.5f;
    }
    t->addComponent(std::unique_ptr<Component>(loc));
    auto* i = GameObject::create("Picture", player.find("Canvas"));
    out.image = i->addComponent<Image>();
    out.image->sprite = "art:title_en";
    auto* img = i->addComponent<LocalizeImg>();
    img->ImageJP = "art:title_ja";
    img->ImageZH = onlyJapaneseText ? "" : "art:title_zh";
    // The components do their work during this frame, so every field has to be set before it.
    player.frames(1);
    return out;
}
}  // namespace

TEST(Language, LocalizedSceneTextsAndPictures) {
    // Values left unset keep what the scene had: "zh" with only the texts stays at size 40 with
    // the English picture. The margin moves the Chinese text alone, by 0.5 × 192 = 96.
    struct Case {
        const char* lang;
        bool onlyJa;
        const char* text;
        int size;
        float y;
        const char* sprite;
    } cases[] = {
        {"ja", true, "もう一度", 40, 0, "art:title_ja"},
        {"ja", false, "もう一度", 52, 0, "art:title_ja"},
        {"zh", false, "重试", 48, 96, "art:title_zh"},
        {"zh", true, "重试", 40, 0, "art:title_en"},
        {"de", false, "Retry", 40, 0, "art:title_en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + (c.onlyJa ? " with only the texts" : ""));
        Player player(StageCoreScene::options(c.lang));
        player.loadScene(StageCoreScene::kScene);
        player.frames(1);
        Localized l = makeLocalized(player, c.onlyJa);
        EXPECT_EQ(l.text->text, c.text);
        EXPECT_EQ(l.text->fontSize, c.size);
        EXPECT_EQ(l.text->font, "default");
        EXPECT_NEAR(l.text->rectTransform().anchoredPosition.y, c.y, 0.01f)
            << "0.5 world units is 96 canvas units";
        EXPECT_EQ(l.image->sprite, c.sprite);
    }
}
