#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"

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
