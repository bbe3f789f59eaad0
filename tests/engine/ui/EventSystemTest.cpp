/*
 * Drives the UI event system with simulated pointers on a headless engine and checks who hears
 * what, and in which order. Image boxes on one canvas carry a listener that appends to a list
 * shared by the whole test; helpers turn canvas points into screen points, feed them to the event
 * system and run a frame. A test then takes the list, which also empties it, and compares it with
 * the expected sequence. The last test leaves pointers aside and moves one box into another to
 * count trigger entries.
 */
#include <gtest/gtest.h>

#include "backends/headless/HeadlessClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"

using namespace tricklet;

namespace {

// Hears every pointer event and writes "<name>.<event>" into a shared list.
struct Ears : Component,
              IPointerDownHandler,
              IPointerUpHandler,
              IPointerClickHandler,
              IBeginDragHandler,
              IDragHandler,
              IEndDragHandler,
              IDropHandler {
    // Must point at a list before the first event arrives, as note() and onDrag() dereference it;
    // box() sets it right after adding the component.
    std::vector<std::string>* heard = nullptr;
    void note(const char* what) { heard->push_back(name() + "." + what); }
    void onPointerDown(const PointerEvent&) override { note("down"); }
    void onPointerUp(const PointerEvent&) override { note("up"); }
    void onPointerClick(const PointerEvent&) override { note("tap"); }
    void onBeginDrag(const PointerEvent&) override { note("beginDrag"); }
    // Drags in a row collapse into one entry, so a test need not know how many moves were
    // reported. A drag that follows some other entry is written again.
    void onDrag(const PointerEvent&) override {
        if (heard->empty() || heard->back() != name() + ".drag") note("drag");
    }
    void onEndDrag(const PointerEvent&) override { note("endDrag"); }
    void onDrop(const PointerEvent&) override { note("drop"); }
};

struct Input : ::testing::Test {
    Engine engine;
    // Built from a reference to the engine, so it has to be declared after it.
    HeadlessClock clock{engine};
    std::vector<std::string> heard;
    GameObject* canvas = nullptr;
    void SetUp() override {
        canvas = GameObject::create("Canvas");
        canvas->addComponent<Canvas>();
    }
    // Makes a box centred on pos, in canvas units with y upwards: size {200, 200} at {400, 0}
    // covers x 300 to 500. A null parent means the canvas, otherwise pos is relative to the
    // parent. With ears false the box still has an Image, so it can stop a touch without hearing
    // it.
    GameObject* box(const std::string& name, Vec2 pos, Vec2 size, GameObject* parent = nullptr,
                    bool ears = true) {
        GameObject* o = GameObject::create(name, parent ? parent : canvas);
        o->rectTransform().anchoredPosition = pos;
        o->rectTransform().sizeDelta = size;
        o->addComponent<Image>();
        if (ears) o->addComponent<Ears>()->heard = &heard;
        return o;
    }
    // Canvas points to the default 1080x1920 screen.
    Vec2 screen(Vec2 c) { return engine.eventSystem().canvasToScreen(c); }
    // Each of down, move and up runs a frame after its call, so a gesture made with them spans
    // several frames.
    void down(Vec2 c) {
        engine.eventSystem().pointerDown(screen(c));
        clock.frames(1);
    }
    void move(Vec2 c) {
        engine.eventSystem().pointerMove(screen(c));
        clock.frames(1);
    }
    void up(Vec2 c) {
        engine.eventSystem().pointerUp(screen(c));
        clock.frames(1);
    }
    // Leaves the list empty, so the next check sees only newer events.
    std::vector<std::string> take() { return std::exchange(heard, {}); }
};

TEST_F(Input, TapIsDownAndUpOnTheSameObjectWithoutADrag) {
    box("A", {0, 0}, {200, 200});
    box("B", {400, 0}, {200, 200});
    down({10, 10});
    up({20, 5});  // a wobble below the drag threshold is still a tap
    EXPECT_EQ(take(), (std::vector<std::string>{"A.down", "A.up", "A.tap"}));
    down({0, 0});
    up({400, 0});  // lifted on another object: no tap, and no drag either (it jumped)
    const auto h = take();
    EXPECT_EQ(std::count(h.begin(), h.end(), "A.tap"), 0);
    EXPECT_EQ(std::count(h.begin(), h.end(), "B.tap"), 0);
}

TEST_F(Input, DownFiresEvenWhenTheFingerSlidesOff) {
    box("A", {0, 0}, {200, 200});
    down({0, 0});
    // A reaches only up to y 100, so the finger is well outside it when it lifts.
    move({0, 500});
    up({0, 500});
    const auto h = take();
    // Only the first entry and the missing tap are checked; what the slide itself reports is left
    // open.
    EXPECT_EQ(h.front(), "A.down");
    EXPECT_EQ(std::count(h.begin(), h.end(), "A.tap"), 0);
}

TEST_F(Input, DropReachesTheTargetBeforeTheDragEnds) {
    box("Slot", {0, -800}, {200, 200});
    box("Locker", {0, 400}, {300, 300});
    down({0, -800});
    // Twelve moves carry the finger from the slot up to the locker, which covers y 250 to 550.
    for (int y = -700; y <= 400; y += 100) move({0, static_cast<float>(y)});
    up({0, 400});
    // The drop falls between the source's up and its endDrag, so whatever the drop changes is
    // already in place when endDrag runs.
    EXPECT_EQ(take(), (std::vector<std::string>{"Slot.down", "Slot.beginDrag", "Slot.drag",
                                                "Slot.up", "Locker.drop", "Slot.endDrag"}));
}

TEST_F(Input, HiddenOrCoveredObjectsHearNothing) {
    GameObject* hidden = box("Hidden", {0, 0}, {200, 200});
    hidden->setActive(false);
    down({0, 0});
    up({0, 0});
    EXPECT_TRUE(take().empty());

    box("Under", {400, 0}, {200, 200});
    box("Cover", {400, 0}, {300, 300}, nullptr, false);  // drawn later, on top, no handler
    down({400, 0});
    up({400, 0});
    EXPECT_TRUE(take().empty()) << "the cover swallows the touch";

    // Glass and its child both listen, yet only the child may be heard: an event stops at the
    // first handler it finds. The child's {0, 0} is relative to Glass, which puts it under the
    // touch at x -400.
    GameObject* see = box("Glass", {-400, 0}, {200, 200});
    box("Behind", {0, 0}, {100, 100}, see);  // a child: drawn in front of its parent
    GameObject* pane = box("Pane", {-400, 0}, {300, 300}, nullptr, false);
    pane->getComponent<Image>()->raycastTarget = false;  // a picture that lets touches through
    down({-400, 0});
    up({-400, 0});
    EXPECT_EQ(take(), (std::vector<std::string>{"Behind.down", "Behind.up", "Behind.tap"}));
}

TEST_F(Input, EventsBubbleToTheNearestAncestorWithAHandler) {
    GameObject* parent = box("Parent", {0, 0}, {400, 400});
    // The touch hits the picture, which is in front but has no Ears, so the entries carry the
    // parent's name.
    box("Picture", {0, 0}, {100, 100}, parent, false);
    down({0, 0});
    up({0, 0});
    EXPECT_EQ(take(), (std::vector<std::string>{"Parent.down", "Parent.up", "Parent.tap"}));
}

TEST_F(Input, CanvasGroupsStopTouchesAndButtons) {
    GameObject* panel = GameObject::create("Panel", canvas);
    // The panel gets no Image, so the button's box is the only graphic under the touch.
    panel->rectTransform().sizeDelta = {600, 600};
    auto* group = panel->addComponent<CanvasGroup>();
    GameObject* b = box("Btn", {0, 0}, {200, 200}, panel, false);
    auto* button = b->addComponent<Button>();
    int taps = 0;
    button->OnClick().subscribe([&] { ++taps; });
    down({0, 0});
    up({0, 0});
    EXPECT_EQ(taps, 1);
    // The group sits on the button's parent, so the flag has to take effect down the hierarchy.
    group->interactable = false;
    down({0, 0});
    up({0, 0});
    EXPECT_EQ(taps, 1) << "not interactable";
    // Put back before the other flag is tried, so that each is tested by itself.
    group->interactable = true;
    group->blocksRaycasts = false;
    EXPECT_EQ(engine.eventSystem().raycast({0, 0}), nullptr);
}

TEST_F(Input, PressesOnTheLetterboxBarsReachNothing) {
    box("Edge", {0, 900}, {1080, 200});  // overhangs the top of the canvas
    // A wide window: the canvas sits in the middle, bars left and right.
    engine.eventSystem().setViewport({700, 0, 1080, 1920});
    // Screen y counts down from the top: y 10 is canvas y 950, within the box's 800 to 1000. x 350
    // lies left of the viewport, which starts at 700, while the later x 1240 is its middle, 700 +
    // 540, and so canvas x 0.
    engine.eventSystem().pointerDown({350, 10});
    clock.frames(1);
    engine.eventSystem().pointerUp({350, 10});
    clock.frames(1);
    EXPECT_TRUE(take().empty());
    engine.eventSystem().pointerDown({1240, 10});
    clock.frames(1);
    engine.eventSystem().pointerUp({1240, 10});
    clock.frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"Edge.down", "Edge.up", "Edge.tap"}));
}

TEST_F(Input, SecondFingerIsIgnoredWhileTheFirstIsDown) {
    box("A", {0, 0}, {200, 200});
    box("B", {400, 0}, {200, 200});
    // Calls the event system directly to pass pointer ids and to fit all four calls in before the
    // next frame. Finger 2 must neither reach B nor end the press that finger 1 holds on A.
    engine.eventSystem().pointerDown(screen({0, 0}), 1);
    engine.eventSystem().pointerDown(screen({400, 0}), 2);
    engine.eventSystem().pointerUp(screen({400, 0}), 2);
    engine.eventSystem().pointerUp(screen({0, 0}), 1);
    clock.frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"A.down", "A.up", "A.tap"}));
}

TEST_F(Input, TriggerEnterFiresOnceWhenBoxesStartToOverlap) {
    // Sits on both boxes, to show that each side is told of the same overlap.
    struct Counter : Component {
        int entered = 0;
        void onTriggerEnter2D(Collider2D&) override { ++entered; }
    };
    GameObject* ball = box("Ball", {-500, 0}, {50, 50}, nullptr, false);
    ball->addComponent<Collider2D>();
    auto* hits = ball->addComponent<Counter>();
    GameObject* goal = box("Goal", {0, 0}, {100, 100}, nullptr, false);
    goal->addComponent<Collider2D>();
    auto* goalHits = goal->addComponent<Counter>();
    // The half widths are 25 and 50, so the boxes overlap once their centres are less than 75
    // apart. From x -50 on, the ball stays inside for three frames, and the count must still be 1.
    for (int x = -500; x <= 0; x += 25) {
        ball->rectTransform().anchoredPosition.x = static_cast<float>(x);
        clock.frames(1);
    }
    EXPECT_EQ(hits->entered, 1);
    EXPECT_EQ(goalHits->entered, 1);
    ball->rectTransform().anchoredPosition.x = -500;
    // This frame lets the separation be noticed; without it the ball would be back at 0 before the
    // next check, as if it had never left.
    clock.frames(1);
    ball->rectTransform().anchoredPosition.x = 0;
    clock.frames(1);
    EXPECT_EQ(hits->entered, 2) << "leaving and coming back is a new entry";
}

}  // namespace
