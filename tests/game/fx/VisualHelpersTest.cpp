// The confetti, the rotator, the jump and the safe-area panel, on a bare engine, and the
// confetti where the main scene puts it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"
#include "game/fx/ConfettiManager.h"
#include "game/fx/Kami.h"
#include "game/fx/SafeArea.h"
#include "game/fx/TweenManager.h"
#include "game/fx/UIRotator.h"
#include "tests/support/Player.h"
#include "tests/support/TempDir.h"

using namespace tricklet;

namespace {

// An engine with an empty content directory and one canvas, for effects that need no scene file.
// Members are built in the order written, so the directory exists before the engine takes its
// path, and the engine before the canvas object is created; they go in reverse.
struct BareEngine : ::testing::Test {
    TempDir content;
    Engine engine{Engine::Config{content.path()}};
    GameObject* canvas = GameObject::create("Canvas");

    void SetUp() override {
        canvas->addComponent<Canvas>();
        // A fixed seed makes the random columns and looks the same on every run.
        Random::seed(7);
    }
    void run(float seconds, float hz) {
        // Rounded, not cut off, so that a product just under a whole number does not lose a frame:
        // 0.5 s at 120 Hz is 60 ticks.
        const int n = static_cast<int>(std::lround(seconds * hz));
        for (int i = 0; i < n; ++i) engine.tick(1.f / hz);
    }
    // Builds a switched-off confetti panel; the burst begins when the caller switches the holder
    // on.
    GameObject* confetti() {
        GameObject* holder = GameObject::create("Confetti", canvas);
        GameObject* templ = GameObject::create("Kami", holder);
        templ->setActive(false);
        templ->addComponent<Image>();
        templ->addComponent<Kami>();
        // Off before the manager is added, so that the burst cannot begin until the template and
        // canvas below are set.
        holder->setActive(false);
        auto* manager = holder->addComponent<ConfettiManager>();
        manager->kamiTemplate = Ref<GameObject>(templ);
        // The holder serves as the manager's canvas, so the pieces become its children, where
        // pieces() looks for them.
        manager->canvas = Ref<GameObject>(holder);
        return holder;
    }
    // Lists the live pieces only: the template is left out because it is inactive, and a piece
    // already marked for destruction is left out too.
    static std::vector<Kami*> pieces(GameObject* holder) {
        std::vector<Kami*> out;
        for (auto& ch : holder->children())
            if (ch->activeSelf() && !ch->isDestroying())
                if (auto* k = ch->getComponent<Kami>()) out.push_back(k);
        return out;
    }
};

// Fifty pieces, 0.02 s apart, each from the top of the view in one of nine columns that the
// view shows; the burst lasts the same at 60 and at 120 frames a second.
TEST_F(BareEngine, ConfettiBurstIsFiftyPiecesTwoHundredthsApartInColumnsOnScreen) {
    // The x of the view's right edge; with the view centred on 0 this is half its width, so the
    // absolute value of a column can be held against it.
    const float halfWidth = Camera::viewportToWorldPoint({1, 1}).x;
    std::set<float> columns;
    for (int k = -4; k <= 4; ++k) columns.insert(ConfettiManager::columnX(k));
    // A set drops equal values, so nine entries also prove that no two columns coincide.
    ASSERT_EQ(columns.size(), 9u);
    for (float x : columns) EXPECT_LT(std::fabs(x), halfWidth) << "column " << x << " unseen";

    for (float hz : {60.f, 120.f}) {
        SCOPED_TRACE(hz);
        GameObject* holder = confetti();
        holder->setActive(true);
        const double start = Time::time();
        // A piece is new when the last look did not see it: a fallen piece's memory may be
        // reused for a later one, so pieces cannot be told apart by address alone.
        std::set<const Kami*> alive;
        std::vector<double> born;
        // Records the birth time and checks the place of each piece that the previous look did not
        // see, then makes the current pieces the new memory. It has to run after every tick, or a
        // piece would be seen late and already moved.
        auto look = [&] {
            std::set<const Kami*> now;
            for (Kami* k : pieces(holder)) {
                now.insert(k);
                if (alive.count(k)) continue;
                born.push_back(Time::time() - start);
                const Vec2 at = k->rectTransform().position();
                // Born after this frame's updates, so still where it was put.
                EXPECT_NEAR(at.y, ConfettiManager::kStartHeight, 1e-4);
                bool inColumn = false;
                for (float x : columns) inColumn = inColumn || std::fabs(at.x - x) < 1e-4f;
                EXPECT_TRUE(inColumn) << at.x;
            }
            alive = std::move(now);
        };
        look();  // the first piece comes with the panel
        // The last piece, number 49, is due at 0.98 s, so 1.5 s leaves room to notice any piece
        // too many.
        while (Time::time() - start < 1.5) {
            engine.tick(1.f / hz);
            look();
        }
        ASSERT_EQ(born.size(), 50u);
        // Piece i is out once its 0.02 * i have passed, within one frame.
        for (size_t i = 0; i < born.size(); ++i) {
            EXPECT_GE(born[i] + 1e-6, 0.02 * static_cast<double>(i));
            // At 60 Hz piece 49 must come before about 0.997 s. Rounding each 0.02 s wait up to
            // two whole frames would put it at 1.63 s and fail here, so lateness must not add up
            // from piece to piece.
            EXPECT_LT(born[i], 0.02 * static_cast<double>(i) + 1.0 / hz + 1e-6);
        }
        // Even the slowest piece, falling 0.1 per 1/60 s, drops 18 units in these 3 s.
        run(3, hz);
        EXPECT_TRUE(pieces(holder).empty()) << "every piece goes once below the view";
        destroy(holder);
        // One tick lets the destroyed holder go before the next rate builds its own.
        engine.tick(1.f / hz);
    }
}

TEST_F(BareEngine, PaperPieceTakesItsLookFromTheRulesAndRemembersTheViewsBottom) {
    GameObject* piece = GameObject::create("Kami", canvas);
    auto* image = piece->addComponent<Image>();
    auto* kami = piece->addComponent<Kami>();
    // No tick has run: the look is chosen as soon as the component is added. The sideways drift
    // may go either way, but rndY is at least 0.1, so every piece falls.
    EXPECT_GE(kami->x, -10);
    EXPECT_LE(kami->x, 9);
    EXPECT_GE(kami->rndX, -0.07f);
    EXPECT_LE(kami->rndX, 0.08f);
    EXPECT_GE(kami->rndY, 0.1f);
    EXPECT_LE(kami->rndY, 0.2f);
    EXPECT_EQ(kami->destroyPos, Camera::viewportToWorldPoint({0, 0}));
    EXPECT_EQ(piece->rectTransform().localScale, (Vec2{1.2f, 1.2f}));
    bool known = false;
    for (int i = 0; i < 7; ++i) known = known || image->color == Kami::paperColor(i);
    EXPECT_TRUE(known);
    EXPECT_FLOAT_EQ(image->color.a, 1);
}

// The turn about one axis narrows the other: width is 1.2 x |cos degY| and height 1.2 x |cos
// degX|. At degY 60 the width is 1.2 x 0.5 = 0.6, and at 240 the cosine is -0.5 but the width is
// still 0.6, so a piece never gets a negative scale.
TEST(PaperSpin, WidthAndHeightShrinkWithTheCosinesOfTheTurns) {
    struct Case {
        float degX, degY, width, height;
    } cases[] = {{0, 0, 1.2f, 1.2f}, {0, 60, 0.6f, 1.2f},  {60, 0, 1.2f, 0.6f},
                 {90, 90, 0, 0},     {180, 0, 1.2f, 1.2f}, {0, 240, 0.6f, 1.2f}};
    for (const Case& c : cases) {
        const Vec2 s = Kami::spinScale(c.degX, c.degY, 1.2f);
        EXPECT_NEAR(s.x, c.width, 1e-5) << c.degX << "," << c.degY;
        EXPECT_NEAR(s.y, c.height, 1e-5) << c.degX << "," << c.degY;
    }
}

// Per-frame amounts are per 1/60 s of real time: a 120 Hz display shows the same motion,
// and a slowed game does not slow the effect.
TEST_F(BareEngine, PieceAndRotatorMoveByRealTimeNotByFrames) {
    struct Run {
        // The same half second as 30, 60 and 15 ticks, then as 30 ticks of a game slowed to half
        // speed; all four must end alike.
        float hz, timeScale;
    } runs[] = {{60, 1}, {120, 1}, {30, 1}, {60, 0.5f}};
    std::vector<Vec2> ends;
    std::vector<float> turns, spins;
    for (const Run& r : runs) {
        Time::setTimeScale(r.timeScale);
        GameObject* piece = GameObject::create("Kami", canvas);
        piece->addComponent<Image>();
        auto* kami = piece->addComponent<Kami>();
        // Replaces the random values with known ones, so that the end position and turn can be
        // worked out.
        kami->x = 3;
        kami->y = -5;
        kami->z = 6;
        kami->rndX = 0.05f;
        kami->rndY = 0.1f;
        piece->rectTransform().setPosition({0, 4});
        GameObject* wheel = GameObject::create("Wheel", canvas);
        wheel->addComponent<UIRotator>();
        run(0.5f, r.hz);
        ends.push_back(piece->rectTransform().position());
        turns.push_back(wheel->rectTransform().rotation);
        spins.push_back(piece->rectTransform().rotation);
        destroy(piece);
        destroy(wheel);
        // A tick of no length clears away the destroyed pair without moving time on.
        engine.tick(0);
    }
    // The time scale is global, so it is put back before the checks and does not carry over into
    // other tests.
    Time::setTimeScale(1);
    for (size_t i = 0; i < ends.size(); ++i) {
        SCOPED_TRACE(i);
        // Half a second is 30 steps of 1/60 s.
        EXPECT_NEAR(ends[i].x, 0 + 30 * 0.05f, 1e-3);
        EXPECT_NEAR(ends[i].y, 4 - 30 * 0.1f, 1e-3);
        // The wheel turns 1 degree a step. The piece turns by its z of 6 a step, and 30 x 6 is
        // 180.
        EXPECT_NEAR(turns[i], 30, 1e-3);
        EXPECT_NEAR(spins[i], 180, 1e-3);
    }
}

// The anchors are the corners of the safe rectangle divided by the screen size. For the turned
// screen the left edge is 80 / 2340 and the right edge (80 + 2260) / 2340 = 1; with no safe area
// set, the panel covers the whole screen. One panel goes through all the cases, so it must follow
// each change and not just read the area once.
TEST_F(BareEngine, SafeAreaAnchorsThePanelToTheUncoveredPart) {
    struct Case {
        const char* name;
        Vec2 screen;
        std::optional<Rect> safe;
        Vec2 min, max;
    } cases[] = {
        {"no cut-outs", {1080, 1920}, std::nullopt, {0, 0}, {1, 1}},
        {"no cut-outs, another size", {540, 960}, std::nullopt, {0, 0}, {1, 1}},
        {"a notch on top", {1080, 2340}, Rect{0, 0, 1080, 2260}, {0, 0}, {1, 2260.f / 2340}},
        {"turned, notch on the left",
         {2340, 1080},
         Rect{80, 40, 2260, 1040},
         {80.f / 2340, 40.f / 1080},
         {1, 1080.f / 1080}},
    };
    GameObject* panel = GameObject::create("SafeArea", canvas);
    auto* safeArea = panel->addComponent<SafeArea>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::setScreenSize(c.screen);
        if (c.safe)
            Application::setSafeArea(*c.safe);
        else
            Application::clearSafeArea();
        engine.tick(1.f / 60);  // a change shows on the next frame
        const RectTransform& rect = panel->rectTransform();
        EXPECT_NEAR(rect.anchorMin.x, c.min.x, 1e-6);
        EXPECT_NEAR(rect.anchorMin.y, c.min.y, 1e-6);
        EXPECT_NEAR(rect.anchorMax.x, c.max.x, 1e-6);
        EXPECT_NEAR(rect.anchorMax.y, c.max.y, 1e-6);
        EXPECT_EQ(safeArea->GetSafeArea(), Application::safeArea());
    }
    // Screen size and safe area belong to the application, not to this engine, so they are reset
    // for the tests that follow.
    Application::clearSafeArea();
    Application::setScreenSize({1080, 1920});
}

TEST_F(BareEngine, JumpLandsWhereItStartedEvenWhenAskedAgainMidAir) {
    GameObject* managers = GameObject::create("TweenManager");
    managers->addComponent<TweenManager>();
    GameObject* girl = GameObject::create("Girl", canvas);
    girl->rectTransform().anchoredPosition = {100, -200};
    // The resting place, read before any jump; both jumps must come back to it.
    const Vec2 base = girl->rectTransform().localPosition();

    TweenManager::Instance()->JumpObject(girl);
    run(0.1f, 60);
    EXPECT_GT(girl->rectTransform().localPosition().y, base.y + 1) << "in the air";
    // Asked for while the girl is above base: taking her present height as the new ground would
    // leave her floating after the landing.
    TweenManager::Instance()->JumpObject(girl);
    run(0.1f, 60);
    EXPECT_GT(girl->rectTransform().localPosition().y, base.y) << "hopping again";
    // With the 0.1 s before it, this gives the second jump 0.4 s to finish.
    run(0.3f, 60);
    EXPECT_NEAR(girl->rectTransform().localPosition().x, base.x, 1e-4);
    EXPECT_NEAR(girl->rectTransform().localPosition().y, base.y, 1e-4);

    TweenManager::Instance()->JumpObject(nullptr);  // logged, nothing happens
}

// The clear panel and the all-clear panel rain confetti when they open.
TEST(ConfettiInTheMainScene, ClearAndAllClearPanelsBurst) {
    for (const char* panel : {"Panel/SafeArea/ClearPanel", "Panel/SafeArea/AllClearPanel"}) {
        SCOPED_TRACE(panel);
        Player player;
        player.loadScene("Main");
        player.frames(1);
        GameObject* p = player.find(panel);
        ASSERT_NE(p, nullptr);
        p->setActive(true);
        // At 0.02 s apart about 25 pieces are due by now, so the 20 asked for below leaves some
        // slack.
        player.advance(0.5f);
        GameObject* holder = player.find(std::string(panel) + "/Confetti");
        ASSERT_NE(holder, nullptr);
        int live = 0;
        // Counts active children only, which leaves out the template.
        for (auto& ch : holder->children()) live += ch->activeInHierarchy() ? 1 : 0;
        EXPECT_GE(live, 20);
        EXPECT_FALSE(holder->child(0)->activeSelf()) << "the template itself stays off";
    }
}

}  // namespace
