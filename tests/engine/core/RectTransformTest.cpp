/*
 * Checks the arithmetic that carries a rectangle from its anchors, pivot, offset, scale and turn
 * to canvas units, then to world units and screen pixels. The shared fixture gives each test a
 * fresh engine, a root canvas and a panel stretched over it, and most tests hang their own objects
 * below that panel. The reparenting tests look at places and sizes before and after the move
 * rather than at the local values chosen under the new parent.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"

using namespace tricklet;

namespace {

// The engine is the first member, so it exists before SetUp creates any object. Anchors at
// opposite corners with a zero sizeDelta make the panel exactly as large as the canvas, so offsets
// from its centre are offsets from the middle of the screen.
struct Rects : ::testing::Test {
    Engine engine;
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    void SetUp() override {
        canvas = GameObject::create("Canvas");
        canvas->addComponent<Canvas>();
        panel = GameObject::create("Panel", canvas);
        auto& rt = panel->rectTransform();
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {0, 0};
    }
};

// 1920 canvas units over a world height of 10 give 192 units per world unit, which puts the bottom
// edge at -960 / 192 = -5.
TEST_F(Rects, RootCanvasIsThePortraitScreenAt192UnitsPerWorldUnit) {
    EXPECT_EQ(canvas->rectTransform().rect(), (Rect{-540, -960, 1080, 1920}));
    const Rect world = canvas->rectTransform().worldRect();
    EXPECT_FLOAT_EQ(world.y, -5.f);
    EXPECT_FLOAT_EQ(world.height, 10.f);
    EXPECT_EQ(panel->rectTransform().size(), (Vec2{1080, 1920}));
}

TEST_F(Rects, AnchorsPivotAndAnchoredPositionPlaceTheRectangle) {
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Vec2 wantLocal;  // the pivot's position in the parent
        Vec2 wantSize;
    };
    // The panel spans -540 to 540 across and -960 to 960 up. Anchored to its bottom left corner,
    // an offset of {10, 20} lands at {-530, -940}; anchored to the top middle, -160 gives 960 -
    // 160 = 800. Where the anchors differ, sizeDelta is added to the span between them, so the bar
    // is 1080 - 80 = 1000 wide, while its height is the plain 200.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, {100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-530, -940}, {100, 50}},
        {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -160}, {900, 120}, {0, 800}, {900, 120}},
        {{0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 0},
         {-80, 200},
         {0, -960},
         {1000, 200}},  // a bar stretched along the bottom
    };
    for (const auto& c : cases) {
        GameObject* o = GameObject::create("O", panel);
        auto& rt = o->rectTransform();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.pos;
        rt.sizeDelta = c.size;
        EXPECT_EQ(rt.localPosition(), c.wantLocal);
        EXPECT_EQ(rt.size(), c.wantSize);
    }
}

TEST_F(Rects, RotationTurnsAboutThePivotAndWorldPositionsRoundTrip) {
    GameObject* o = GameObject::create("O", panel);
    auto& rt = o->rectTransform();
    rt.sizeDelta = {200, 100};
    rt.pivot = {0, 0};
    // 96 canvas units are 96 / 192 = 0.5 world units, the x of the corner that serves as pivot.
    rt.anchoredPosition = {96, 0};
    rt.rotation = 90;
    Vec2 c[4];
    rt.worldCorners(c);
    // The pivot corner stays put; the far corner swings up and to the left.
    EXPECT_NEAR(c[0].x, 0.5f, 1e-5);
    EXPECT_NEAR(c[0].y, 0.f, 1e-5);
    // A quarter turn takes the far corner's offset {200, 100} to {-100, 200}, here divided by 192
    // for world units.
    EXPECT_NEAR(c[2].x, 0.5f - 100.f / 192, 1e-5);
    EXPECT_NEAR(c[2].y, 200.f / 192, 1e-5);
    // These two points tell the turned rectangle from the unturned one: without the turn, 0.3
    // would lie left of it and 0.7 inside it.
    EXPECT_TRUE(rt.containsWorldPoint({0.3f, 0.5f}));
    EXPECT_FALSE(rt.containsWorldPoint({0.7f, 0.5f}));

    rt.setPosition({-1.f, 2.f});
    EXPECT_NEAR(rt.position().x, -1.f, 1e-5);
    EXPECT_NEAR(rt.position().y, 2.f, 1e-5);
    // setPosition works back to the stored offset: -1 world unit is -192 canvas units from the
    // panel's centre.
    EXPECT_NEAR(rt.anchoredPosition.x, -192.f, 1e-3);
}

TEST_F(Rects, ReparentingCanKeepTheWorldPlace) {
    GameObject* a = GameObject::create("A", panel);
    a->rectTransform().anchoredPosition = {300, 0};
    a->rectTransform().localScale = {2, 2};
    GameObject* b = GameObject::create("B", panel);
    b->rectTransform().anchoredPosition = {0, 384};
    const Vec2 before = b->rectTransform().position();
    // Under a parent at {300, 0} with scale 2, the old offset {0, 384} would put B somewhere else,
    // so the move has to rewrite it.
    b->setParent(a, true);
    EXPECT_NEAR(b->rectTransform().position().x, before.x, 1e-4);
    EXPECT_NEAR(b->rectTransform().position().y, before.y, 1e-4);
}

// A prize caught by a claw, then handed to a boy: each move keeps it where it is on
// screen, at its size and turn, whatever the new holder's scale, turn or mirroring.
TEST_F(Rects, ReparentingKeepsTheWorldRectangleWithScaleTurnAndMirror) {
    struct Case {
        const char* what;
        Vec2 parentScale;
        float parentTurn;
        Vec2 childScale;
        float childTurn;
    };
    // The unevenly scaled case has no turn on either side: a turned child there would need a skew,
    // which a scale and a rotation cannot express.
    const Case cases[] = {
        {"a half-scale parent", {0.5f, 0.5f}, 0, {1, 1}, 0},
        {"a turned, doubled parent", {2, 2}, 30, {1, 1}, 15},
        {"a mirrored parent", {-1, 1}, 0, {1, 1}, 10},
        {"a mirrored child under a scaled parent", {0.5f, 0.5f}, 0, {-1, 1}, 0},
        {"an unevenly scaled parent", {0.5f, 2}, 0, {1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* holder = GameObject::create("Holder", panel);
        holder->rectTransform().anchoredPosition = {120, -40};
        holder->rectTransform().localScale = c.parentScale;
        holder->rectTransform().rotation = c.parentTurn;
        GameObject* prize = GameObject::create("Prize", panel);
        RectTransform& r = prize->rectTransform();
        r.anchoredPosition = {-60, 200};
        r.setSize({200, 80});
        r.localScale = c.childScale;
        r.rotation = c.childTurn;
        // Four corners together pin down place, size, turn and mirroring; the position alone would
        // miss a flipped or resized prize.
        Vec2 before[4];
        r.worldCorners(before);
        prize->setParent(holder, true);
        Vec2 after[4];
        r.worldCorners(after);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(after[i].x, before[i].x, 1e-3) << "corner " << i;
            EXPECT_NEAR(after[i].y, before[i].y, 1e-3) << "corner " << i;
        }
        // And back out to where it came from, unchanged.
        prize->setParent(panel, true);
        EXPECT_NEAR(r.localScale.x, c.childScale.x, 1e-4);
        EXPECT_NEAR(r.localScale.y, c.childScale.y, 1e-4);
        EXPECT_NEAR(r.size().x, 200, 1e-3);
    }
}

TEST_F(Rects, ReparentingAStretchedChildKeepsItsSize) {
    GameObject* wide = GameObject::create("Wide", panel);
    wide->rectTransform().setSize({800, 400});
    GameObject* narrow = GameObject::create("Narrow", panel);
    narrow->rectTransform().setSize({100, 100});
    GameObject* fill = GameObject::create("Fill", wide);
    fill->rectTransform().anchorMin = {0, 0};
    fill->rectTransform().anchorMax = {1, 1};
    fill->rectTransform().sizeDelta = {0, 0};
    // Fill is 800 by 400 only through its stretched anchors. With sizeDelta left at zero it would
    // shrink to Narrow's 100 by 100, so the move must make up the difference.
    fill->setParent(narrow, true);
    EXPECT_NEAR(fill->rectTransform().size().x, 800, 1e-3);
    EXPECT_NEAR(fill->rectTransform().size().y, 400, 1e-3);
}

TEST_F(Rects, CameraConvertsBetweenScreenAndWorld) {
    auto& es = engine.eventSystem();
    // A 540x1200 window with the canvas letterboxed to 540x960, bars of 120 above and below.
    es.setViewport({0, 120, 540, 960});
    // Screen y grows downwards and world y upwards. The canvas centre is at pixel 120 + 960 / 2 =
    // 600, and pixel row 120 is the canvas's top edge, world y 5.
    Vec2 w = Camera::screenToWorldPoint({270, 600});
    EXPECT_NEAR(w.x, 0, 1e-5);
    EXPECT_NEAR(w.y, 0, 1e-5);
    w = Camera::screenToWorldPoint({540, 120});
    EXPECT_NEAR(w.x, 540.f / 192, 1e-4);
    EXPECT_NEAR(w.y, 5.f, 1e-4);
    Vec2 canvasPoint;
    EXPECT_FALSE(es.screenToCanvas({270, 60}, canvasPoint)) << "the bar above the canvas";
    const Vec2 back = Camera::worldToScreenPoint({1, -2});
    const Vec2 again = Camera::screenToWorldPoint(back);
    EXPECT_NEAR(again.x, 1, 1e-4);
    EXPECT_NEAR(again.y, -2, 1e-4);
}

}  // namespace
