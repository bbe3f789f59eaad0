/*
 * Checks tweens, which change a component's values over time, by running exact numbers of frames
 * and reading the values back. The tests cover end values, easing, rotation, jumps and shakes,
 * then delays, kills, real time and the loss of a target. The fixture gives them one object with a
 * rectangle, a canvas group and an image. Frames last 1/60 second, so a tween of 0.5 seconds takes
 * 30 frames at time scale 1 and 15 at scale 2.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphics.h"
#include "tests/support/Player.h"

using namespace tricklet;

namespace {

// Members are initialised in the order they are declared: the player first, then the object, then
// the parts taken from it. Moving obj below rect, group or image would use it before it is set.
struct Tweens : ::testing::Test {
    Player player;
    GameObject* obj = GameObject::create("Thing");
    RectTransform& rect = obj->rectTransform();
    CanvasGroup* group = obj->addComponent<CanvasGroup>();
    Image* image = obj->addComponent<Image>();

    // The time scale is shared by the whole process, so it is put back for the tests that follow.
    void TearDown() override { Time::setTimeScale(1); }
};

// For positions that are computed on the way, where float rounding may leave a tiny error; values
// stored directly are compared exactly.
void expectNear(Vec2 got, Vec2 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

}  // namespace

TEST_F(Tweens, EachKindLandsOnItsEndValueExactlyWhenItsTimeIsUpAtTimeScaleOneAndTwo) {
    struct Case {
        const char* what;
        std::function<Tween(Tweens&)> start;
        std::function<void(Tweens&)> check;
    };
    // Each start makes a tween of 0.5 seconds, so one frame count fits the whole table. The "by"
    // cases add to the start set in the loop: 10 + 450 degrees ends at 460, not wrapped to 100.
    const Case cases[] = {
        {"fade group", [](Tweens& t) { return Tween::fade(*t.group, 0.25f, 0.5f); },
         [](Tweens& t) { EXPECT_FLOAT_EQ(t.group->alpha, 0.25f); }},
        {"fade image", [](Tweens& t) { return Tween::fade(*t.image, 0, 0.5f); },
         [](Tweens& t) { EXPECT_FLOAT_EQ(t.image->color.a, 0); }},
        {"move anchored",
         [](Tweens& t) {
             return Tween::moveAnchored(t.rect, {100, 50}, 0.5f);
         },
         [](Tweens& t) {
             EXPECT_EQ(t.rect.anchoredPosition, (Vec2{100, 50}));
         }},
        {"move anchored by",
         [](Tweens& t) {
             return Tween::moveAnchoredBy(t.rect, {100, 50}, 0.5f);
         },
         [](Tweens& t) {
             expectNear(t.rect.anchoredPosition, {110, 60});
         }},
        {"move local",
         [](Tweens& t) {
             return Tween::moveLocal(t.rect, {-30, 40}, 0.5f);
         },
         [](Tweens& t) {
             expectNear(t.rect.localPosition(), {-30, 40});
         }},
        {"move local by",
         [](Tweens& t) {
             return Tween::moveLocalBy(t.rect, {130, 0}, 0.5f);
         },
         [](Tweens& t) {
             // The local position starts at (10, 10), the same as the anchored one here, so moving
             // by (130, 0) ends at (140, 10).
             expectNear(t.rect.localPosition(), {140, 10});
         }},
        {"move world",
         [](Tweens& t) {
             return Tween::move(t.rect, {1, 2}, 0.5f);
         },
         [](Tweens& t) {
             expectNear(t.rect.position(), {1, 2});
         }},
        {"local jump",
         [](Tweens& t) {
             return Tween::localJump(t.rect, {100, -10}, 70, 1, 0.5f);
         },
         [](Tweens& t) {
             expectNear(t.rect.localPosition(), {100, -10});
         }},
        {"local jump by",
         [](Tweens& t) {
             return Tween::localJumpBy(t.rect, {100, -80}, 100, 1, 0.5f);
         },
         [](Tweens& t) {
             // The hop's height of 100 is gone on landing; only the offset is left: 10 + 100 and
             // 10 - 80.
             expectNear(t.rect.localPosition(), {110, -70});
         }},
        {"anchored jump",
         [](Tweens& t) {
             return Tween::anchoredJump(t.rect, {5, 5}, 10, 2, 0.5f);
         },
         [](Tweens& t) {
             expectNear(t.rect.anchoredPosition, {5, 5});
         }},
        {"rotate", [](Tweens& t) { return Tween::rotate(t.rect, 90, 0.5f); },
         [](Tweens& t) { EXPECT_FLOAT_EQ(t.rect.rotation, 90); }},
        {"rotate by", [](Tweens& t) { return Tween::rotateBy(t.rect, 450, 0.5f); },
         [](Tweens& t) { EXPECT_FLOAT_EQ(t.rect.rotation, 460); }},
        {"scale",
         [](Tweens& t) {
             return Tween::scale(t.rect, {2, 3}, 0.5f);
         },
         [](Tweens& t) {
             EXPECT_EQ(t.rect.localScale, (Vec2{2, 3}));
         }},
        {"shake", [](Tweens& t) { return Tween::shakeAnchored(t.rect, 0.5f, 5, 10, 90); },
         [](Tweens& t) {
             // A shake has no end value of its own: it must give back exactly the place it started
             // from.
             EXPECT_EQ(t.rect.anchoredPosition, (Vec2{10, 10}));
         }},
    };
    for (float scale : {1.f, 2.f}) {
        for (const Case& c : cases) {
            // Every case begins from the same state, since the one before has moved, turned or
            // faded the object.
            rect.anchoredPosition = {10, 10};
            rect.rotation = 10;
            rect.localScale = {1, 1};
            group->alpha = 1;
            image->color.a = 1;
            Time::setTimeScale(scale);
            int completed = 0;
            Tween t = c.start(*this).onComplete([&] { ++completed; });
            // 0.5 game seconds is 30 frames at scale 1 and 15 at scale 2. The tween must still be
            // running one frame before that and be done on the frame itself.
            const int frames = static_cast<int>(30 / scale);
            player.frames(frames - 1);
            EXPECT_TRUE(t.isActive()) << c.what << " at time scale " << scale;
            EXPECT_EQ(completed, 0) << c.what;
            player.frames(1);
            EXPECT_FALSE(t.isActive()) << c.what << " at time scale " << scale;
            EXPECT_TRUE(t.isComplete()) << c.what;
            EXPECT_EQ(completed, 1) << c.what;
            c.check(*this);
            // Some frames more, to show that the callback does not run a second time.
            player.frames(3);
            EXPECT_EQ(completed, 1) << c.what;
        }
    }
}

// Halfway through a move from 0 to 100 the position is the easing curve's value at 0.5 in percent:
// InQuad gives 0.5 squared, 25, OutQuad the mirror of it, 75, and InCubic 0.5 cubed, 12.5. The
// last row sets no ease and must match OutQuad.
TEST_F(Tweens, EasingShapesTheWayAndOutQuadIsTheDefault) {
    struct Case {
        std::optional<Ease> ease;
        float half;
    };
    const Case cases[] = {{Ease::Linear, 50},     {Ease::InQuad, 25},     {Ease::OutQuad, 75},
                          {Ease::InOutQuad, 50},  {Ease::InCubic, 12.5f}, {Ease::OutCubic, 87.5f},
                          {Ease::InOutCubic, 50}, {std::nullopt, 75}};
    for (const Case& c : cases) {
        rect.anchoredPosition = {0, 0};
        Tween t = Tween::moveAnchored(rect, {100, 0}, 1);
        if (c.ease) t.setEase(*c.ease);
        player.frames(30);
        EXPECT_NEAR(rect.anchoredPosition.x, c.half, 1e-2)
            << (c.ease ? static_cast<int>(*c.ease) : -1);
        // Lets the tween finish, so it does not pull on the rectangle during the next case.
        player.frames(30);
    }
    // In the first half the curve is 4t cubed: 4 x 0.015625 = 0.0625. The line below takes the
    // second half of the quadratic one, 1 - 2 x 0.25 squared = 0.875.
    EXPECT_NEAR(evaluate(Ease::InOutCubic, 0.25f), 0.0625f, 1e-6);
    EXPECT_NEAR(evaluate(Ease::InOutQuad, 0.75f), 0.875f, 1e-6);
    EXPECT_EQ(easeFromName("outCubic"), Ease::OutCubic);
    EXPECT_EQ(easeFromName("bouncy"), std::nullopt);
}

TEST_F(Tweens, RotationTakesTheShortWayToAnAngleAndTheFullWayWhenRelative) {
    // For a relative case, to is the amount to turn by, not the angle to reach.
    struct Case {
        float from, to;
        RotateMode mode;
        bool relative;
        float half, end;
    };
    // From 350 to 10 the short way is +20, so the halfway angle is 360, yet the end is stored as
    // the 10 asked for. From 0 to 270 it is -90, passing -45. Beyond360 turns the full amount
    // instead, passing 135. Relative turns end at start plus turn without wrapping: 30 + 450 =
    // 480, and a shortest 270 becomes -90.
    const Case cases[] = {
        {350, 10, RotateMode::Shortest, false, 360, 10},
        {10, 350, RotateMode::Shortest, false, 0, 350},
        {0, 270, RotateMode::Shortest, false, -45, 270},
        {0, 270, RotateMode::Beyond360, false, 135, 270},
        {30, 450, RotateMode::Beyond360, true, 255, 480},
        {0, 270, RotateMode::Shortest, true, -45, -90},
        {0, -720, RotateMode::Beyond360, true, -360, -720},
    };
    for (const Case& c : cases) {
        rect.rotation = c.from;
        Tween t = c.relative ? Tween::rotateBy(rect, c.to, 1, c.mode)
                             : Tween::rotate(rect, c.to, 1, c.mode);
        t.setEase(Ease::Linear);
        player.frames(30);
        EXPECT_NEAR(rect.rotation, c.half, 1e-2) << c.from << " -> " << c.to;
        player.frames(30);
        EXPECT_FLOAT_EQ(rect.rotation, c.end) << c.from << " -> " << c.to;
    }
}

TEST_F(Tweens, AJumpHopsItsPowerHighAndLands) {
    rect.anchoredPosition = {0, 0};
    const Vec2 start = rect.localPosition();
    // 0.2 seconds is 12 frames, so the top is reached after 6. With the target equal to the start,
    // only the height changes.
    Tween::localJump(rect, start, 10, 1, 0.2f).setEase(Ease::Linear);  // in place, as a UI bounce
    player.frames(6);
    EXPECT_NEAR(rect.localPosition().y, start.y + 10, 1e-3);
    player.frames(6);
    expectNear(rect.localPosition(), start);

    // Two hops in 60 frames take 30 each. After 15 frames a quarter of the way is done, x + 25, at
    // the full height of 50; after 30 it is x + 50, back at the start's height.
    Tween::localJump(rect, start + Vec2{100, 0}, 50, 2, 1).setEase(Ease::Linear);
    player.frames(15);  // the top of the first hop
    expectNear(rect.localPosition(), start + Vec2{25, 50});
    player.frames(15);  // between the hops
    expectNear(rect.localPosition(), start + Vec2{50, 0});
}

TEST_F(Tweens, AShakeWobblesWithinItsStrengthReturnsToItsStartAndRepeatsWithTheSeed) {
    auto run = [&](bool snapping) {
        // Seeding before every run makes the random path repeat, which the comparison of two runs
        // below depends on.
        Random::seed(7);
        rect.anchoredPosition = {10, 20};
        Tween::shakeAnchored(rect, 0.5f, 5, 10, 90, snapping, true);
        std::vector<Vec2> path;
        // The shake takes 30 frames: 29 are recorded, and the last one must put the rectangle back
        // exactly.
        for (int i = 0; i < 29; ++i) {
            player.frames(1);
            path.push_back(rect.anchoredPosition);
        }
        player.frames(1);
        EXPECT_EQ(rect.anchoredPosition, (Vec2{10, 20}));
        return path;
    };
    const auto path = run(false);
    float furthest = 0;
    for (Vec2 p : path) {
        const float d = (p - Vec2{10, 20}).length();
        EXPECT_LE(d, 5.001f);
        furthest = std::max(furthest, d);
    }
    // An object that never moved would pass the limit above, so some real movement is asked for as
    // well.
    EXPECT_GT(furthest, 1.f);
    EXPECT_EQ(run(false), path);
    // The rest place has whole coordinates, so with snapping on every position on the path must be
    // whole too.
    for (Vec2 p : run(true)) {
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
}

// Taps on a cabinet while it still shakes: each new shake takes over about the same rest
// place, the one it replaced is completed, and the cabinet ends where it stood.
TEST_F(Tweens, AShakeStartedDuringAnotherWobblesAboutTheSameRestAndCompletesTheOlder) {
    Random::seed(3);
    rect.anchoredPosition = {40, -12};
    int completed = 0;
    for (int tap = 0; tap < 4; ++tap) {
        Tween::shakeAnchored(rect, 0.5f, 30, 10, 90, false, true).onComplete([&] { ++completed; });
        // Only 4 of the shake's 30 frames run between taps, so each new shake meets one still
        // going. After the first tap nothing has completed; after the second, one has.
        player.frames(4);
        EXPECT_EQ(completed, tap) << "the shake before this one ended when this one began";
        EXPECT_LE((rect.anchoredPosition - Vec2{40, -12}).length(), 30.001f);
    }
    // The last shake has 26 frames left, so 40 are enough to end it.
    player.frames(40);
    EXPECT_EQ(completed, 4);
    EXPECT_EQ(rect.anchoredPosition, (Vec2{40, -12}));
    EXPECT_EQ(Tween::countTweensOf(rect), 0);
}

TEST_F(Tweens, ADelayedTweenReadsItsStartWhenItStarts) {
    rect.anchoredPosition = {0, 0};
    Tween t = Tween::moveAnchoredBy(rect, {100, 0}, 0.5f).setDelay(0.5f).setEase(Ease::Linear);
    // 15 of the 30 frames of delay: the tween must not have touched the position yet.
    player.frames(15);
    EXPECT_EQ(rect.anchoredPosition, (Vec2{0, 0}));
    rect.anchoredPosition = {50, 0};  // moved by something else while it waits
    player.frames(30);
    EXPECT_TRUE(t.isActive());
    // 45 frames in, the delay is over and the tween is half done: 50 + 50 = 100. Had it read its
    // start when it was made, this would be 50.
    EXPECT_NEAR(rect.anchoredPosition.x, 100, 1e-3);
    player.frames(15);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 150);
}

TEST_F(Tweens, KillStopsWhereItIsOrCompletesAndKillByTargetTakesEveryTweenOfIt) {
    int done = 0;
    rect.anchoredPosition = {0, 0};
    Tween a =
        Tween::moveAnchored(rect, {100, 0}, 1).setEase(Ease::Linear).onComplete([&] { ++done; });
    player.frames(30);
    // A plain kill leaves the rectangle halfway, at 50, and does not run the callback.
    a.kill();
    player.frames(60);
    EXPECT_NEAR(rect.anchoredPosition.x, 50, 1e-2);
    EXPECT_EQ(done, 0);

    Tween b = Tween::fade(*group, 0, 1).onComplete([&] { ++done; });
    // With true the tween jumps to its end value and runs its callback inside the call, without a
    // frame in between.
    b.kill(true);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_EQ(done, 1);

    Tween::moveAnchored(rect, {0, 0}, 1);
    Tween::rotate(rect, 45, 1);
    Tween::fade(*group, 1, 1);
    Tween::fade(*image, 0, 1);
    // Counting by the rectangle finds the move and the turn, not the fades of the group and image
    // on the same object.
    EXPECT_EQ(Tween::countTweensOf(rect), 2);
    EXPECT_EQ(Tween::killTweensOf(*group), 1);
    EXPECT_EQ(Tween::killTweensOf(*obj), 3);  // the object's: rectangle and image
    EXPECT_EQ(Tween::countTweensOf(*obj), 0);
}

TEST_F(Tweens, ADelayedCallInRealTimeIgnoresTheTimeScale) {
    int real = 0, scaled = 0;
    Time::setTimeScale(0);
    Tween::delayedCall(
        *image, 0.1f, [&] { ++real; }, true);
    Tween::delayedCall(*image, 0.1f, [&] { ++scaled; });
    // 0.1 real seconds is 6 frames, so the call comes on the sixth although game time stands
    // still.
    player.frames(5);
    EXPECT_EQ(real, 0);
    player.frames(1);
    EXPECT_EQ(real, 1);
    player.frames(60);
    EXPECT_EQ(scaled, 0);
    Time::setTimeScale(2);
    // At scale 2 three frames make 0.1 game seconds. The 66 frames spent at scale 0 counted for
    // nothing.
    player.frames(3);
    EXPECT_EQ(scaled, 1);
    // A real-time tween runs through a paused game too.
    Time::setTimeScale(0);
    group->alpha = 1;
    Tween::fade(*group, 0, 0.5f).setRealTime();
    player.frames(30);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(Tweens, ATweenEndsSilentlyWithItsTargetOrItsLink) {
    int done = 0;
    GameObject* other = GameObject::create("Other");
    Tween t = Tween::moveAnchored(rect, {100, 0}, 0.5f).onComplete([&] { ++done; });
    Tween d = Tween::delayedCall(*image, 0.2f, [&] { ++done; });
    // This tween's own target lives on; only the link to the group on obj can end it.
    Tween linked =
        Tween::fade(*other->addComponent<CanvasGroup>(), 0, 0.5f).setLink(*group).onComplete([&] {
            ++done;
        });
    // 0.1 seconds in, all three are still pending: the call is due at 0.2 and the tweens end at
    // 0.5.
    player.frames(6);
    destroy(obj);
    player.frames(60);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(d.isActive());
    EXPECT_FALSE(linked.isActive());
    // isComplete tells a tween that reached its end from one cut short; both are no longer active.
    EXPECT_FALSE(t.isComplete());
}
