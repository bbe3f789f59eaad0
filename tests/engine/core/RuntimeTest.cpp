#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeRef.h"

using namespace tricklet;

namespace {
struct Counter {
    int n = 0;
};
}  // namespace

// A thread that works for a run (a scene parsed ahead) keeps finding that run's state while
// the main thread makes a runtime of its own, and the main thread is not moved by it.
TEST(Runtime, AThreadBoundToARunFindsThatRunsState) {
    Runtime run;
    Runtime::current().state<Counter>().n = 1;
    Runtime later;
    std::atomic<int> seen{-1};
    std::thread worker([&] {
        const Runtime::ThreadScope bound(run);
        seen = Runtime::current().state<Counter>().n;
        Runtime::current().state<Counter>().n = 2;
    });
    worker.join();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(&Runtime::current(), &later);
    EXPECT_EQ(Runtime::current().state<Counter>().n, 0);
    EXPECT_EQ(run.state<Counter>().n, 2);
}

// Threads that ask for the same state at once all get the one object, and each type its own.
TEST(Runtime, StateAskedForFromManyThreadsAtOnceIsMadeOnce) {
    Runtime run;
    struct First {
        int n = 0;
    };
    struct Second {
        int n = 0;
    };
    constexpr int kThreads = 8;
    std::atomic<int> ready{0};
    std::vector<const void*> firsts(kThreads), seconds(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            const Runtime::ThreadScope bound(run);
            ++ready;
            while (ready < kThreads) std::this_thread::yield();
            firsts[static_cast<size_t>(i)] = &Runtime::current().state<First>();
            seconds[static_cast<size_t>(i)] = &Runtime::current().state<Second>();
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(std::set<const void*>(firsts.begin(), firsts.end()).size(), 1u);
    EXPECT_EQ(std::set<const void*>(seconds.begin(), seconds.end()).size(), 1u);
    EXPECT_NE(firsts[0], seconds[0]);
    EXPECT_EQ(firsts[0], &run.state<First>());
}

// A manager's Instance() asked from two threads at once, each working for its own run: each
// finds its own run's instance every time, never the other's (the lookup of the instance is
// remembered per thread, not shared between them).
TEST(Runtime, TwoThreadsOfTwoRunsEachFindTheirOwnInstance) {
    struct Manager : Object {};
    static RuntimeRef<Manager> instance;
    Runtime first;
    Runtime second;
    Manager ofFirst, ofSecond;
    constexpr int kAsks = 200000;
    std::atomic<int> ready{0}, finished{0}, wrong{0};
    // Each thread goes on asking until both have asked enough, so the two ask at the same
    // time however the machine schedules them.
    auto ask = [&](Runtime& run, Manager& mine) {
        const Runtime::ThreadScope bound(run);
        instance = &mine;
        ++ready;
        while (ready < 2) std::this_thread::yield();
        for (int i = 0; i < kAsks || finished < 2; ++i) {
            if (instance.get() != &mine) ++wrong;
            if (i == kAsks) ++finished;
        }
    };
    std::thread a(ask, std::ref(first), std::ref(ofFirst));
    std::thread b(ask, std::ref(second), std::ref(ofSecond));
    a.join();
    b.join();
    EXPECT_EQ(wrong, 0);
    // The main thread belongs to the innermost run.
    EXPECT_EQ(instance.get(), &ofSecond);
    instance.reset();
}
