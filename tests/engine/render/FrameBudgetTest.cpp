// Uploads take what a frame has to spare, and never stop altogether.
#include <gtest/gtest.h>

#include "backends/sdl/FrameBudget.h"

namespace tricklet {
namespace {

TEST(FrameBudget, UploadsGetWhatIsLeftOfTheFrameWithinTheirLeastAndMost) {
    struct Case {
        double spent, drawing, share;
    };
    const Case cases[] = {
        {0.0001, 0.0004, FrameBudget::kMostSeconds},   // a light frame: all they may
        {0.0003, 0.0009, 0.0003},                      // the rest of the frame
        {0.0008, 0.0009, FrameBudget::kLeastSeconds},  // a busy one: the least
        {0.0030, 0.0000, FrameBudget::kLeastSeconds},  // already over its time
        {-1.0, -1.0, FrameBudget::kMostSeconds},       // clocks that went back count as none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spent << " spent, " << c.drawing << " drawing");
        EXPECT_NEAR(FrameBudget::share(c.spent, c.drawing), c.share, 1e-9);
    }
    FrameBudget budget;
    EXPECT_EQ(budget.uploadSeconds(), FrameBudget::kMostSeconds) << "before any frame";
    budget.ended(0.0);
    EXPECT_GT(budget.uploadSeconds(), FrameBudget::kLeastSeconds);
    budget.ended(0.01);
    EXPECT_EQ(budget.uploadSeconds(), FrameBudget::kLeastSeconds) << "drawing takes it all";
}

}  // namespace
}  // namespace tricklet
