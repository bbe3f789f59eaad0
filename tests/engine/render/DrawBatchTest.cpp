// Draws of the same picture are put side by side for the GPU to draw in one call, and only
// where that cannot change a pixel: a draw never moves past one it overlaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "backends/sdl/DrawBatch.h"

namespace tricklet {
namespace {

// Turns a corner and a size into the two corners a BatchedDraw holds: box(20, 0, 10, 10, 1) spans
// x 20 to 30 and y 0 to 10. Texture 0 marks a draw that is made alone.
BatchedDraw box(float x, float y, float w, float h, uint64_t texture) {
    return {x, y, x + w, y + h, texture};
}

// The result lists indices into draws in the order to draw them: {0, 2, 1} draws the third one
// second.
std::vector<size_t> orderOf(const std::vector<BatchedDraw>& draws) {
    std::vector<size_t> order;
    batchOrder(draws, order);
    return order;
}

TEST(DrawBatch, DrawsOfOnePictureComeTogetherUnlessSomethingBetweenOverlapsThem) {
    struct Case {
        const char* what;
        std::vector<BatchedDraw> draws;
        std::vector<size_t> order;
    };
    // In the first case the tile at x 20 to 30 may pass the lock at x 2 to 7, as they do not
    // touch. In the second the panel spans x 0 to 40 and covers that tile, so nothing moves.
    const std::vector<Case> cases = {
        {"a row of tiles, each with a lock on it: the tiles, then the locks",
         {box(0, 0, 10, 10, 1), box(2, 2, 5, 5, 2), box(20, 0, 10, 10, 1), box(22, 2, 5, 5, 2),
          box(40, 0, 10, 10, 1), box(42, 2, 5, 5, 2)},
         {0, 2, 4, 1, 3, 5}},
        {"a panel over both tiles keeps the second behind it",
         {box(0, 0, 10, 10, 1), box(0, 0, 40, 10, 2), box(20, 0, 10, 10, 1)},
         {0, 1, 2}},
        {"a text (drawn alone) between two tiles it does not touch",
         {box(0, 0, 10, 10, 1), box(50, 50, 10, 10, 0), box(20, 0, 10, 10, 1)},
         {0, 2, 1}},
        {"a draw drawn alone never moves", {box(0, 0, 10, 10, 0), box(20, 0, 5, 5, 0)}, {0, 1}},
        {"nothing to draw", {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(orderOf(c.draws), c.order) << c.what;
}

TEST(DrawBatch, EveryTwoOverlappingDrawsKeepTheirOrder) {
    // The fixed seed repeats the same rounds on every run, so a failing round can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(0, 200), size(1, 60);
    std::uniform_int_distribution<int> texture(0, 4);
    for (int round = 0; round < 200; ++round) {
        std::vector<BatchedDraw> draws;
        for (int i = 0; i < 60; ++i)
            draws.push_back(
                box(at(rng), at(rng), size(rng), size(rng), static_cast<uint64_t>(texture(rng))));
        const auto order = orderOf(draws);
        ASSERT_EQ(order.size(), draws.size());
        std::vector<size_t> place(draws.size());
        // Inverts the order, giving each draw its position: {0, 2, 4, 1, 3, 5} becomes {0, 3, 1,
        // 4, 2, 5}.
        for (size_t k = 0; k < order.size(); ++k) place[order[k]] = k;
        auto sorted = order;
        std::sort(sorted.begin(), sorted.end());
        // Sorted, the order must read 0, 1, 2 and so on, which shows that no draw was lost or
        // repeated.
        for (size_t i = 0; i < sorted.size(); ++i) ASSERT_EQ(sorted[i], i);
        for (size_t i = 0; i < draws.size(); ++i)
            for (size_t j = i + 1; j < draws.size(); ++j) {
                const auto &a = draws[i], &b = draws[j];
                // The comparisons are strict, so boxes that merely share an edge, such as x 0 to
                // 10 and 10 to 20, do not count as overlapping and may swap.
                if (a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) {
                    ASSERT_LT(place[i], place[j]) << "round " << round << ": " << i << " " << j;
                }
            }
    }
}

}  // namespace
}  // namespace tricklet
