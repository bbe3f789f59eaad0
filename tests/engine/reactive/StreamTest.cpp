/*
 * Exercises streams, reactive properties and timers through small handlers that append to a list
 * or bump a counter, which is then compared with the exact calls expected. Subject tests push
 * values by hand with onNext. Tests that need frames or time build an Engine first and drive it
 * with a HeadlessClock, so the frame numbers are exact. Ending a subscription is checked both
 * ways: through its handle and through the destruction of its owner.
 */
#include <gtest/gtest.h>

#include "backends/headless/HeadlessClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "engine/reactive/Timer.h"

using namespace tricklet;

namespace {

TEST(Stream, DeliversInSubscriptionOrderAndFilters) {
    Subject<int> s;
    std::vector<std::string> got;
    // The returned Subscription is dropped here, yet the handler still hears both values: letting
    // go of the handle does not unsubscribe.
    s.stream().subscribe([&](int v) { got.push_back("a" + std::to_string(v)); });
    s.stream().where([](const int& v) { return v % 2 == 0; }).subscribe([&](int v) {
        got.push_back("even" + std::to_string(v));
    });
    s.stream().subscribe([&](int v) { got.push_back("c" + std::to_string(v)); });
    s.onNext(1);
    s.onNext(2);
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "c1", "a2", "even2", "c2"}));
}

TEST(Stream, SubscribingAndDisposingDuringAnEmissionIsSafe) {
    Subject<> s;
    std::vector<std::string> got;
    Subscription second;
    Subscription self;
    // Both handles are declared before the lambda that captures them by reference, because it
    // disposes them while the emission is running. Disposing itself also means "late" is
    // subscribed once, not again on each emission.
    self = s.stream().subscribe([&] {
        got.push_back("first");
        self.dispose();    // itself: not called again
        second.dispose();  // a later one: skipped in this very emission
        s.stream().subscribe([&] { got.push_back("late"); });  // hears the next emission only
    });
    second = s.stream().subscribe([&] { got.push_back("second"); });
    s.stream().subscribe([&] { got.push_back("third"); });
    s.onNext();
    EXPECT_EQ(got, (std::vector<std::string>{"first", "third"}));
    got.clear();
    s.onNext();
    EXPECT_EQ(got, (std::vector<std::string>{"third", "late"}));
    EXPECT_FALSE(self.active());
}

TEST(Stream, ReentrantEmissionRunsNestedHandlersFirst) {
    Subject<int> s;
    std::vector<int> got;
    s.stream().subscribe([&](int v) {
        got.push_back(v);
        // The value is recorded before the nested emission, so 1 precedes 2, and the guard ends
        // the recursion at 2.
        if (v == 1) s.onNext(2);
    });
    s.onNext(1);
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

TEST(Stream, SubscriptionsEndWithTheirOwner) {
    Engine engine;
    HeadlessClock clock(engine);
    Subject<> s;
    int calls = 0;
    GameObject* owner = GameObject::create("Owner");
    auto sub = s.stream().subscribe(*owner, [&] { ++calls; });
    s.onNext();
    destroy(owner);
    // A frame runs before the next emission, so the test expects nothing of an emission made in
    // the same frame as destroy.
    clock.frames(1);
    s.onNext();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(sub.active());
    EXPECT_EQ(s.subscriberCount(), 0u);
}

TEST(ReactiveProperty, DeliversTheCurrentValueOnSubscribeThenChangesOnly) {
    ReactiveProperty<bool> showing(false);
    std::vector<bool> got;
    showing.subscribe([&](bool v) { got.push_back(v); });
    showing = true;
    showing = true;  // no change, no call
    showing = false;
    EXPECT_EQ(got, (std::vector<bool>{false, true, false}));
}

struct Timers : ::testing::Test {
    Engine engine;
    HeadlessClock clock{engine};
    GameObject* owner = GameObject::create("Owner");
};

TEST_F(Timers, OnceAndIntervalFollowScaledTimeUnlessReal) {
    std::vector<std::string> fired;
    // The timers are created at scale 1, before the scale changes, and must still follow it. At
    // scale 2 a frame is 1/30 game second: 0.25 s is 7.5 frames, so the first tick falls on frame
    // 8.
    Timer::once(*owner, 0.5f,
                [&] { fired.push_back("once@" + std::to_string(Time::frameCount())); });
    Timer::interval(*owner, 0.25f, 0.5f,
                    [&] { fired.push_back("tick@" + std::to_string(Time::frameCount())); });
    Timer::once(
        *owner, 0.5f, [&] { fired.push_back("real@" + std::to_string(Time::frameCount())); }, true);
    Time::setTimeScale(2);
    clock.frames(60);  // one real second, two game seconds
    Time::setTimeScale(1);
    // Scaled: 0.5 game s is frame 15; ticks at 0.25, 0.75, 1.25, 1.75 game s.
    EXPECT_EQ(fired, (std::vector<std::string>{"tick@8", "once@15", "tick@23", "real@30", "tick@38",
                                               "tick@53"}));
}

TEST_F(Timers, DisposedOrOrphanedTimersStayQuiet) {
    int a = 0, b = 0;
    auto sub = Timer::interval(*owner, 0.1f, 0.1f, [&] { ++a; });
    GameObject* other = GameObject::create("Other");
    Timer::interval(*other, 0.1f, 0.1f, [&] { ++b; });
    // Calls fall due at 0.1 and 0.2, hence two; the further second would bring about ten more if
    // either timer were still running.
    clock.advance(0.25f);
    sub.dispose();
    destroy(other);
    const int a0 = a, b0 = b;
    clock.advance(1.f);
    EXPECT_EQ(a0, 2);
    EXPECT_EQ(a, a0);
    EXPECT_EQ(b, b0);
}

}  // namespace
